// The camera layer on scripted Video4Linux2 nodes: listing, selection, formats, streaming and the
// newest frame taken without waiting.
#include <linux/videodev2.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "CameraTestSupport.h"
#include "tyk/camera/Camera.h"
#include "tyk/camera/ScriptedCamera.h"
#include "tyk/camera/ScriptedV4l2.h"
#include "tyk/core/Exception.h"

namespace tyk {
namespace camera {
namespace {

using tyk::core::image::Image;

// Puts a scripted "/dev" with one standard node in place of the installed calls before a test
// makes its Camera, and restores them afterwards. Scripted cameras from other tests are removed,
// as they would add to the listing.
class V4l2CameraTest : public ::testing::Test {
protected:
  void SetUp() override {
    ScriptedCamera::removeAll();
    v4l2 = std::make_shared<ScriptedV4l2>("/dev");
    v4l2->addNode(cameratest::standardNode());
    _before = V4l2Io::install(v4l2);
  }
  void TearDown() override { V4l2Io::install(_before); }

  std::shared_ptr<ScriptedV4l2> v4l2;

private:
  std::shared_ptr<V4l2Io> _before;
};

// Returns the message of a library exception, or an empty text when nothing was thrown. An
// exception without a message gets a placeholder, so the two cases cannot be confused. Exceptions
// of other types pass through and fail the test.
std::string failureOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const tyk::core::Exception& e) {
    return e.getMessage().empty() ? "(empty message)" : e.getMessage();
  }
  return "";
}

TEST_F(V4l2CameraTest, ListsCaptureNodesInNumericOrderNamedByCardAndNode) {
  // Ten is added before Two, and sorting by text would also put video10 before video2; only
  // numeric order gives the expected list.
  v4l2->addNode(cameratest::standardNode("video10", "Ten"));
  v4l2->addNode(cameratest::standardNode("video2", "Two"));
  ScriptedV4l2::Node metadata = cameratest::standardNode("video1", "Metadata");
  // This node can stream but captures metadata, not video. The one below captures video but only
  // through read and write. Each lacks one of the two required capabilities.
  metadata.capabilities = V4L2_CAP_META_CAPTURE | V4L2_CAP_STREAMING;
  v4l2->addNode(metadata);
  ScriptedV4l2::Node noStreaming = cameratest::standardNode("video3", "Read only");
  noStreaming.capabilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_READWRITE;
  v4l2->addNode(noStreaming);
  // Opening this entry fails with EACCES, which has to skip the node without ending the listing.
  // The next two names do not fit "video" followed by a number.
  v4l2->addEntry("video4", EACCES);
  v4l2->addEntry("videox");
  v4l2->addEntry("null");
  Camera camera;
  const tyk::core::StringList names = camera.getAvailableCameras();
  ASSERT_EQ(names.size(), 3);
  EXPECT_EQ(names.at(0), "Scripted Cam (/dev/video0)");
  EXPECT_EQ(names.at(1), "Two (/dev/video2)");
  EXPECT_EQ(names.at(2), "Ten (/dev/video10)");
  // Listing opens nodes to ask for their capabilities, and each descriptor has to be closed again,
  // including those of skipped nodes.
  EXPECT_EQ(v4l2->openDescriptors(), 0);
  EXPECT_EQ(camera.getAvailableCameras(), names) << "stable";
}

TEST_F(V4l2CameraTest, AnIndexNamingNoCameraThrows) {
  Camera camera;
  // One camera is listed, so 0 is the only valid index.
  for (int index : {-1, 1, 7, -5}) {
    EXPECT_NE(failureOf([&] { camera.selectDevice(index); }), "") << index;
  }
  EXPECT_NE(failureOf([&] { camera.start(); }), "") << "nothing selected";
  EXPECT_NE(failureOf([&] { camera.setFormat(0); }), "");
  // With nothing selected, stopping and the queries give harmless empty answers, while starting
  // and choosing a format throw.
  EXPECT_NO_THROW(camera.stop());
  EXPECT_FALSE(camera.isStarted());
  EXPECT_TRUE(camera.getSample().isNull());
  EXPECT_EQ(camera.getAvailableFormats(false).size(), 0);
  EXPECT_EQ(camera.getCurrentFormat().id, -1);
}

TEST_F(V4l2CameraTest, OffersYuyvAndMjpegFormatsOnly) {
  Camera camera;
  camera.selectDevice(0);
  const tyk::core::Vector<Format> formats = camera.getAvailableFormats(false);
  // The node describes five combinations; NV12 is dropped and the identifiers stay consecutive, so
  // MJPEG gets 3 and not 4.
  ASSERT_EQ(formats.size(), 4);
  const char* texts[] = {"640x480 YUYV 30 fps", "640x480 YUYV 15 fps", "320x240 YUYV 30 fps",
                         "1280x720 MJPG 30 fps"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(formats.at(i).id, i);
    EXPECT_EQ(formats.at(i).toString(), texts[i]);
  }
  // A refresh has to replace the list; appending to it would give 8.
  EXPECT_EQ(camera.getAvailableFormats(true).size(), 4);
  EXPECT_EQ(camera.getCurrentFormat().toString(), "640x480 YUYV 30 fps");
  EXPECT_EQ(camera.getCurrentFormat().id, 0);
}

TEST_F(V4l2CameraTest, StartsAndStopsStreamingSafely) {
  Camera camera;
  camera.selectDevice(0);
  EXPECT_NO_THROW(camera.stop());
  camera.start();
  EXPECT_TRUE(camera.isStarted());
  EXPECT_TRUE(v4l2->streaming("video0"));
  EXPECT_EQ(v4l2->mappedBuffers(), 4);
  camera.start();
  EXPECT_EQ(v4l2->mappedBuffers(), 4) << "a second start changes nothing";
  camera.stop();
  EXPECT_FALSE(camera.isStarted());
  EXPECT_FALSE(v4l2->streaming("video0"));
  EXPECT_EQ(v4l2->mappedBuffers(), 0);
  camera.stop();
  // Selecting again lets go of the node.
  camera.start();
  // Selecting while capturing has to unmap the buffers and close the old descriptor. The one left
  // open belongs to the new selection.
  camera.selectDevice(0);
  EXPECT_EQ(v4l2->mappedBuffers(), 0);
  EXPECT_EQ(v4l2->openDescriptors(), 1);
}

TEST_F(V4l2CameraTest, AFailedStartThrowsAndLeavesNothingBehind) {
  // These are the steps of a start in order: request buffers, query, queue, stream on. The later
  // one fails, the more there is to undo, and no mapping may remain in any case.
  for (unsigned long request : {VIDIOC_REQBUFS, VIDIOC_QUERYBUF, VIDIOC_QBUF, VIDIOC_STREAMON}) {
    v4l2->failRequest("video0", request, EIO);
    Camera camera;
    camera.selectDevice(0);
    EXPECT_NE(failureOf([&] { camera.start(); }), "") << request;
    EXPECT_FALSE(camera.isStarted());
    EXPECT_EQ(v4l2->mappedBuffers(), 0);
    // The node is shared by all rounds, so the error is cleared before the next request is tested.
    v4l2->failRequest("video0", request, 0);
  }
}

TEST_F(V4l2CameraTest, HandsOutTheNewestFrameAndNothingWhenNoneIsNew) {
  Camera camera;
  camera.selectDevice(0);
  // Format 2 is YUYV at 320x240, which matches the size of the frames pushed below.
  camera.setFormat(2);
  camera.start();
  EXPECT_TRUE(camera.getSample().isNull());
  const std::vector<unsigned char> bars = cameratest::yuyvBars(320, 240);
  ASSERT_FALSE(bars.empty());
  const std::vector<unsigned char> grey(320 * 240 * 2, 128);
  // Many more frames than buffers: each goes back to the driver.
  for (int round = 0; round < 10; ++round) {
    v4l2->pushFrame("video0", grey);
    v4l2->pushFrame("video0", grey);
    // The bars come last, behind two grey frames. Returning the oldest waiting frame would give
    // grey.
    v4l2->pushFrame("video0", bars);
    const Image frame = camera.getSample();
    ASSERT_FALSE(frame.isNull()) << round;
    // One sample empties the driver's queue, so the skipped frames cannot turn up later as new
    // ones.
    EXPECT_EQ(v4l2->pendingFrames("video0"), 0u);
    // Ten bars on 320 pixels are 32 wide, so x = 16 is the middle of the first, white bar. The
    // grey frame would give about 130 here, far from 255.
    const unsigned char* white = frame.constData() + 120 * frame.step() + 16 * 3;
    EXPECT_NEAR(white[0], 255, 2) << "the newest frame, the bars";
    EXPECT_TRUE(camera.getSample().isNull());
  }
}

TEST_F(V4l2CameraTest, SwitchesFormatsWhileCapturing) {
  Camera camera;
  camera.selectDevice(0);
  camera.start();
  // The change happens during streaming, and capturing has to be running again when the call
  // returns.
  camera.setFormat(3);
  EXPECT_TRUE(camera.isStarted());
  EXPECT_EQ(v4l2->currentFormat("video0").pixelFormat, static_cast<std::uint32_t>(V4L2_PIX_FMT_MJPEG));
  EXPECT_EQ(camera.getCurrentFormat().id, 3);
  const std::vector<unsigned char> jpeg = cameratest::jpegOf(cameratest::picture(1280, 720));
  v4l2->pushFrame("video0", jpeg);
  const Image frame = camera.getSample();
  EXPECT_EQ(cameratest::largestDifference(frame, cameratest::decodedJpeg(jpeg)), 0);
  camera.setFormat(1);
  EXPECT_EQ(camera.getCurrentFormat().toString(), "640x480 YUYV 15 fps");
  // The identifiers run from 0 to 3, so 4 is the first one out of range.
  EXPECT_NE(failureOf([&] { camera.setFormat(4); }), "");
}

TEST_F(V4l2CameraTest, BadFramesThrowAndCapturingGoesOn) {
  Camera camera;
  camera.selectDevice(0);
  camera.setFormat(2);
  camera.start();
  const std::vector<unsigned char> bars = cameratest::yuyvBars(320, 240);
  // A 320x240 YUYV frame needs 153600 bytes; the message has to name the 1000 that arrived.
  v4l2->pushFrame("video0", std::vector<unsigned char>(1000, 1));
  EXPECT_NE(failureOf([&] { camera.getSample(); }).find("1000 bytes"), std::string::npos);
  // This time dequeuing itself fails, so there is no frame to convert.
  v4l2->pushDequeueError("video0", EIO);
  EXPECT_NE(failureOf([&] { camera.getSample(); }), "");
  // Eight frames are twice the number of buffers, so buffers are used again after both failures.
  for (int i = 0; i < 8; ++i) {
    v4l2->pushFrame("video0", bars);
    EXPECT_FALSE(camera.getSample().isNull()) << i;
  }
  camera.setFormat(3);
  // The bytes 0x42 hold no JPEG start marker, so decoding fails. Even then the camera stays
  // started.
  v4l2->pushFrame("video0", std::vector<unsigned char>(5000, 0x42));
  EXPECT_NE(failureOf([&] { camera.getSample(); }).find("corrupt"), std::string::npos);
  EXPECT_TRUE(camera.isStarted());
}

// One thread captures while the other asks for formats, state and the camera list, all on one
// Camera. The calls have to be safe together; listing also visits the node that is streaming.
TEST_F(V4l2CameraTest, CallsFromTwoThreadsAtOnce) {
  Camera camera;
  camera.selectDevice(0);
  camera.setFormat(2);
  camera.start();
  const std::vector<unsigned char> bars = cameratest::yuyvBars(320, 240);
  std::atomic<bool> done{false};
  std::thread capture([&] {
    for (int i = 0; i < 300; ++i) {
      v4l2->pushFrame("video0", bars);
      camera.getSample();
    }
    done = true;
  });
  // The queries repeat until the capturing thread has finished its 300 rounds, so the two overlap.
  // The checks do not return early on failure, because leaving before the join would destroy a
  // running thread and end the program.
  while (!done) {
    EXPECT_EQ(camera.getAvailableFormats(false).size(), 4);
    EXPECT_TRUE(camera.isStarted());
    camera.getCurrentFormat();
    camera.getAvailableCameras();
  }
  capture.join();
}

} // namespace
} // namespace camera
} // namespace tyk
