// Scripted cameras registered by the process: listed after the Video4Linux2 nodes, their frames
// from images or image files, their failures scripted.
#include <unistd.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include "CameraTestSupport.h"
#include "tyk/camera/Camera.h"
#include "tyk/camera/ScriptedCamera.h"
#include "tyk/camera/ScriptedV4l2.h"
#include "tyk/core/Exception.h"

namespace tyk {
namespace camera {
namespace {

using tyk::core::image::Image;

// The identifier stays at its default; the tests see the camera report the position in its list
// instead.
Format vga() {
  Format f;
  f.width = 640;
  f.height = 480;
  f.pixelFormat = "BGR3";
  f.fps = 30;
  return f;
}

// Gives each test one registered camera with two formats and a Video4Linux2 layer without nodes,
// so the machine's own devices stay out and index 0 is the scripted camera.
class ScriptedCameraTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Registrations belong to the whole process, so any left by an earlier test would shift the
    // indices.
    ScriptedCamera::removeAll();
    v4l2 = std::make_shared<ScriptedV4l2>("/dev");
    _before = V4l2Io::install(v4l2);
    Format small = vga();
    small.width = 320;
    small.height = 240;
    scripted = std::make_shared<ScriptedCamera>("Scripted", std::vector<Format>{vga(), small});
    ScriptedCamera::add(scripted);
  }
  void TearDown() override {
    // Undoes both process-wide changes, so later tests start from the previous state.
    ScriptedCamera::removeAll();
    V4l2Io::install(_before);
  }

  std::shared_ptr<ScriptedV4l2> v4l2;
  std::shared_ptr<ScriptedCamera> scripted;

private:
  std::shared_ptr<V4l2Io> _before;
};

TEST_F(ScriptedCameraTest, AreListedAfterTheNodesInRegistrationOrder) {
  v4l2->addNode(cameratest::standardNode());
  ScriptedCamera::add(std::make_shared<ScriptedCamera>("Another", std::vector<Format>{vga()}));
  Camera camera;
  const tyk::core::StringList names = camera.getAvailableCameras();
  ASSERT_EQ(names.size(), 3);
  EXPECT_EQ(names.at(0), "Scripted Cam (/dev/video0)");
  EXPECT_EQ(names.at(1), "Scripted");
  EXPECT_EQ(names.at(2), "Another");
  // The existing Camera object sees the removal, as each listing looks at the current
  // registrations.
  ScriptedCamera::remove("Scripted");
  EXPECT_EQ(camera.getAvailableCameras().size(), 2);
}

TEST_F(ScriptedCameraTest, DeliversFramesFromImageFilesAndNothingWhenNoneIsNew) {
  char path[] = "/tmp/tyk_camera_frame_XXXXXX.png";
  // The 4 is the length of ".png", which mkstemps leaves in place; imwrite picks its encoder by
  // that extension.
  const int fd = ::mkstemps(path, 4);
  ASSERT_GE(fd, 0);
  ::close(fd);
  const Image original = cameratest::picture(64, 48);
  cv::Mat pixels(48, 64, CV_8UC3, const_cast<unsigned char*>(original.constData()),
                 static_cast<std::size_t>(original.step()));
  ASSERT_TRUE(cv::imwrite(path, pixels));
  // The file is deleted right after this call, so the frame has to be read here and not when it is
  // sampled.
  ASSERT_TRUE(scripted->pushFrameFile(path));
  ::unlink(path);
  EXPECT_FALSE(scripted->pushFrameFile("/nonexistent/frame.png"));

  Camera camera;
  camera.selectDevice(0);
  // Sampling before the start gives a null image and leaves the queued frame in place; the first
  // sample after the start still delivers it.
  EXPECT_TRUE(camera.getSample().isNull()) << "not capturing yet";
  camera.start();
  EXPECT_EQ(scripted->starts(), 1);
  const Image frame = camera.getSample();
  // PNG is lossless, so the pixels have to match exactly.
  EXPECT_EQ(cameratest::largestDifference(frame, original), 0);
  EXPECT_TRUE(camera.getSample().isNull());
}

TEST_F(ScriptedCameraTest, FormatsFailuresAndTheNewestFrame) {
  Camera camera;
  camera.selectDevice(0);
  EXPECT_EQ(camera.getAvailableFormats(false).size(), 2);
  EXPECT_EQ(camera.getCurrentFormat().id, 0);
  camera.setFormat(1);
  EXPECT_EQ(camera.getCurrentFormat().toString(), "320x240 BGR3 30 fps");
  EXPECT_EQ(camera.getCurrentFormat().id, 1);
  Format odd = vga();
  odd.width = 100;
  // A format of 100x480 equals neither offered one, so the current format has no position to
  // report and its identifier is -1.
  scripted->forceFormat(odd);
  EXPECT_EQ(camera.getCurrentFormat().id, -1);

  scripted->failStart("The camera is busy.");
  try {
    camera.start();
    ADD_FAILURE() << "started";
  } catch (const tyk::core::Exception& e) {
    EXPECT_EQ(e.getMessage(), "The camera is busy.");
  }
  EXPECT_FALSE(camera.isStarted());
  // An empty message clears the scripted failure, and the same camera can then start.
  scripted->failStart("");
  camera.start();
  const Image a = cameratest::picture(8, 8);
  const Image b = cameratest::picture(16, 8);
  // The queue holds a, b and a failure. The first sample drops a and returns b, 16 pixels wide,
  // without running into the failure; the second throws it, and the third finds nothing.
  scripted->pushFrame(a);
  scripted->pushFrame(b);
  scripted->pushFailure("Lost the frame.");
  EXPECT_EQ(camera.getSample().info().width, 16u);
  EXPECT_THROW(camera.getSample(), tyk::core::Exception);
  EXPECT_TRUE(camera.getSample().isNull());
  // Unlike a pushed frame, a steady one is not used up, so two samples in a row deliver it.
  scripted->setSteadyFrame(a);
  EXPECT_EQ(camera.getSample().info().width, 8u);
  EXPECT_EQ(camera.getSample().info().width, 8u);
  camera.stop();
  EXPECT_FALSE(scripted->started());
}

} // namespace
} // namespace camera
} // namespace tyk
