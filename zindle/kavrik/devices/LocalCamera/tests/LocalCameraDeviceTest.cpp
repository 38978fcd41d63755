// The local camera device on the device test host, its cameras scripted.
#include <linux/videodev2.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/plugin/DataRole.h"
#include "tyk/core/Message.h"
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include "DevicePlugin.h"
#include "HostStub.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/camera/ScriptedCamera.h"
#include "tyk/camera/ScriptedV4l2.h"
#include "tyk/core/StringList.h"
#include "tyk/core/image/Image.h"

namespace {

using devicetest::DevicePlugin;
using devicetest::HostStub;
using tyk::camera::Format;
using tyk::camera::ScriptedCamera;
using tyk::camera::ScriptedV4l2;
using tyk::core::image::Image;
using tyk::core::variant::Variant;

// The library is loaded on the first call and kept until the process ends, so all tests make their
// devices from one loaded plugin instead of loading it again for each test.
const DevicePlugin& plugin() {
  static const DevicePlugin library("dev_localcamera_sim");
  return library;
}

/// The device host, keeping every log line in order.
class LogHost : public HostStub {
public:
  // Only the "log" variable is recorded, and the base still gets each write, so its own
  // bookkeeping stays complete. An empty string is recorded as a line too, which is why the
  // expected logs end in "". The lock covers only the list and is released before the base is
  // called; it is needed because one test drives the device from two threads.
  void writeStateVariable(const char* name, const Variant& value) override {
    if (std::string(name) == "log") {
      std::lock_guard<std::mutex> lock(_logMutex);
      _log.push_back(value.toString());
    }
    HostStub::writeStateVariable(name, value);
  }
  /// The lines since the last call.
  std::vector<std::string> takeLog() {
    // Swapping under the lock hands over the lines and empties the list in one step, so a line
    // written at the same time lands either in this result or in the next one.
    std::lock_guard<std::mutex> lock(_logMutex);
    std::vector<std::string> lines;
    lines.swap(_log);
    return lines;
  }

private:
  std::mutex _logMutex;
  std::vector<std::string> _log;
};

Format format(unsigned int width, unsigned int height, double fps) {
  Format f;
  f.width = width;
  f.height = height;
  f.pixelFormat = "BGR3";
  f.fps = fps;
  return f;
}

Image frame(unsigned int width = 8, unsigned int height = 6) {
  return Image(tyk::core::image::ImageInfo(width, height, tyk::core::image::BGR));
}

// The enum type matters: a Variant holding a plain int is answered as role 0. The cast does no
// range check, so tests can also build roles the device does not know, such as 4 or -1.
Variant role(int number) { return Variant(static_cast<SimulationDirectExecRole>(number)); }

// Fixture that puts a scripted camera and a scripted V4L2 layer under the device. A test first
// adjusts the camera or the host's configuration, then calls make() and open(), or openScripted()
// for both, and afterwards judges the device by what the host recorded.
class LocalCameraTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The camera registry is shared by the whole process, so it is emptied before this test's
    // camera is added; role 0 would otherwise list cameras from elsewhere.
    ScriptedCamera::removeAll();
    v4l2 = std::make_shared<ScriptedV4l2>("/dev");
    _before = tyk::camera::V4l2Io::install(v4l2);
    // The position in this list is what selectedResolution refers to: 0 is 640x480, 1 is 320x240
    // and 2 is 160x120. The resolution cases depend on there being exactly three.
    scripted = std::make_shared<ScriptedCamera>(
        "Scripted", std::vector<Format>{format(640, 480, 30), format(320, 240, 30), format(160, 120, 15)});
    ScriptedCamera::add(scripted);
    host.set(HostStub::Config, "selectedResolution", Variant(-1));
    host.set(HostStub::State, "cameraIndex", Variant(0));
  }
  void TearDown() override {
    // The device goes first, while its camera and the scripted V4L2 layer are still in place; only
    // then is the previous layer put back.
    device.reset();
    ScriptedCamera::removeAll();
    tyk::camera::V4l2Io::install(_before);
  }

  // The camera name is configured before the device is loaded, and opening is left to the caller,
  // so a test can still drain messages or change settings in between.
  void make(const std::string& camera) {
    host.set(HostStub::Config, "selectedCamera", Variant(camera));
    device = plugin().load("TYK GmbH Local Camera", delegate);
    ASSERT_TRUE(device);
  }
  // Drains the log after a successful open, so a test that starts here sees only the lines caused
  // by its own steps.
  void openScripted() {
    make("Scripted");
    device->open();
    ASSERT_EQ(host.connectedCount(), 1);
    host.takeLog();
  }
  // Counts writes instead of looking at the value, since a repeated write of the same image would
  // not show in the variable itself.
  int imageWrites() const { return host.writes(HostStub::Input, "image"); }

  std::shared_ptr<ScriptedV4l2> v4l2;
  std::shared_ptr<ScriptedCamera> scripted;
  // The order of these members matters: the delegate points at the host, and the device is made
  // with the delegate. Members are destroyed in reverse, so the device never outlives either of
  // them.
  LogHost host;
  plugin::simulation::DeviceDelegate delegate{&host};
  DevicePlugin::DevicePtr device;

private:
  std::shared_ptr<tyk::camera::V4l2Io> _before;
};

typedef std::vector<std::string> Lines;

TEST_F(LocalCameraTest, ThePluginMakesOnlyTheLocalCamera) {
  const plugin::plugin::PluginInfo& info = plugin().interface().info();
  EXPECT_STREQ(info.vendor(), "TYK GmbH");
  EXPECT_STREQ(info.name(), "Local Camera");
  EXPECT_STREQ(info.publisherUrl(), "not specified");
  EXPECT_EQ(info.minorVersion(), -1);
  // The name must match exactly: a trailing space, a different case, another device's name and an
  // empty name each yield no device.
  for (const char* other : {"TYK GmbH Local Camera ", "TYK GmbH local Camera", "TYK GmbH Joystick", ""}) {
    EXPECT_FALSE(plugin().load(other, delegate)) << other;
  }
}

TEST_F(LocalCameraTest, OpensTheNamedCameraAndWritesTheFormatInEffect) {
  make("Scripted");
  device->open();
  EXPECT_EQ(host.takeLog(), (Lines{"Successfully connected to \"Scripted\"", ""}));
  EXPECT_EQ(host.connectedCount(), 1);
  EXPECT_EQ(host.disconnectedCount(), 0);
  EXPECT_TRUE(scripted->started());
  EXPECT_TRUE(device->isConnected());
  // The configured -1 chose no position, so the device writes back the one the camera already
  // uses, here 0.
  EXPECT_EQ(host.get(HostStub::Config, "selectedResolution").toInt(), 0);
  EXPECT_EQ(device->simulationDirectExec(role(2), Variant()).toBool(), true);
  const tyk::core::StringList resolutions = device->simulationDirectExec(role(1), Variant()).toStringList();
  ASSERT_EQ(resolutions.size(), 3);
  EXPECT_EQ(resolutions.at(0), "640x480 BGR3 30 fps");
  EXPECT_EQ(resolutions.at(2), "160x120 BGR3 15 fps");
}

// The position configured before opening, and the position that must be in effect and written back
// afterwards.
struct ResolutionCase {
  const char* name;
  int selected;
  int inEffect;
};

class LocalCameraResolutionTest : public LocalCameraTest,
                                  public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(LocalCameraResolutionTest, OnlyAListedPositionChangesTheFormat) {
  // Starting from position 1 keeps the outcomes apart: a rejected selection such as -7 or 3 leaves
  // 1, while a device that fell back to the first format would show 0.
  scripted->setFormat(1);
  host.set(HostStub::Config, "selectedResolution", Variant(GetParam().selected));
  make("Scripted");
  device->open();
  EXPECT_EQ(host.get(HostStub::Config, "selectedResolution").toInt(), GetParam().inEffect);
  EXPECT_EQ(scripted->format().id, GetParam().inEffect);
  // Role 3 applies the configuration again.
  host.set(HostStub::Config, "selectedResolution", Variant(2));
  EXPECT_TRUE(device->simulationDirectExec(role(3), Variant()).isEmpty());
  EXPECT_EQ(host.get(HostStub::Config, "selectedResolution").toInt(), 2);
  EXPECT_EQ(scripted->format().id, 2);
}

// With three formats, 2 is the last listed position and 3 the first one beyond, so both sides of
// the upper limit are covered, as are -1 and a value below it.
INSTANTIATE_TEST_SUITE_P(
    Positions, LocalCameraResolutionTest,
    ::testing::Values(ResolutionCase{"Listed", 2, 2}, ResolutionCase{"First", 0, 0},
                      ResolutionCase{"MinusOne", -1, 1}, ResolutionCase{"BelowMinusOne", -7, 1},
                      ResolutionCase{"JustBeyond", 3, 1}, ResolutionCase{"FarBeyond", 99, 1}),
    [](const ::testing::TestParamInfo<ResolutionCase>& info) { return info.param.name; });

// One way for open() to fail. When registered is false the camera is removed before the device is
// made; an empty startFailure means the failure comes from looking up the camera, not from
// starting it.
struct FailedOpenCase {
  const char* name;
  const char* camera;
  bool registered;
  const char* startFailure;
};

class LocalCameraFailedOpenTest : public LocalCameraTest,
                                  public ::testing::WithParamInterface<FailedOpenCase> {};

TEST_P(LocalCameraFailedOpenTest, LogsTheErrorAndStaysClosed) {
  if (!GetParam().registered) {
    ScriptedCamera::removeAll();
  }
  scripted->failStart(GetParam().startFailure);
  make(GetParam().camera);
  // Drops whatever was posted while the device was made, so that the count below covers open()
  // alone.
  host.takeMessages();
  EXPECT_NO_THROW(device->open());
  // Each log line is posted whole beside its English; the host hears the failure last, with its
  // reason inside as a message (standard error, the editor's messages).
  std::vector<tyk::core::Message> posted;
  for (const auto& message : host.takeMessages()) {
    EXPECT_EQ(message.first, int(plugin::plugin::LOG_MESSAGE));
    const tyk::core::Message* whole = message.second.getIf<tyk::core::Message>();
    ASSERT_TRUE(whole) << "posted whole";
    posted.push_back(*whole);
  }
  // Two log messages and then the failure for the host. The log itself has four lines because an
  // empty line follows each message, and those empty lines are not posted.
  ASSERT_EQ(posted.size(), 3u);
  const tyk::core::Message& reason = posted.back();
  EXPECT_EQ(reason.context(), "localcameradevice::Camera");
  EXPECT_EQ(reason.text(), "Error selecting camera \"%1\": %2");
  ASSERT_EQ(reason.arguments().size(), 2u);
  EXPECT_EQ(reason.arguments()[1].kind, tyk::core::Message::Argument::Nested) << "the reason is a message";
  const Lines lines = host.takeLog();
  // The host's text names the camera, the log line does not, so the reason is cut out of the log
  // line and put into the longer sentence. For StartFails, "Error selecting camera: The camera is
  // busy." becomes "Error selecting camera "Scripted": The camera is busy."
  EXPECT_EQ(reason.english(), std::string("Error selecting camera \"") + GetParam().camera + "\": " +
                                  lines.at(0).substr(std::string("Error selecting camera: ").size()));
  EXPECT_EQ(posted[0].english(), lines.at(0));
  EXPECT_EQ(posted[1].english(), "Disconnected from camera.");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind("Error selecting camera: ", 0), 0u) << lines[0];
  EXPECT_GT(lines[0].size(), std::string("Error selecting camera: ").size()) << "with the reason";
  // The exact wording is known only where the test supplied it; the lookup failures must merely
  // give some reason after the prefix.
  if (*GetParam().startFailure) {
    EXPECT_EQ(lines[0], std::string("Error selecting camera: ") + GetParam().startFailure);
  }
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "Disconnected from camera.");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(host.connectedCount(), 0);
  // A failed open is reported as a disconnect even though no connect came before it.
  EXPECT_EQ(host.disconnectedCount(), 1);
  EXPECT_FALSE(device->isConnected());
  EXPECT_FALSE(device->simulationDirectExec(role(2), Variant()).toBool());
  // Only the lookup failures are checked here. In StartFails the camera was found, so the format
  // list is left out of the test.
  if (!*GetParam().startFailure) {
    EXPECT_EQ(device->simulationDirectExec(role(1), Variant()).toStringList().size(), 0)
        << "nothing selected";
  }
  device->read();
  EXPECT_EQ(imageWrites(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, LocalCameraFailedOpenTest,
    ::testing::Values(FailedOpenCase{"UnknownName", "Elsewhere", true, ""},
                      FailedOpenCase{"EmptyName", "", true, ""},
                      FailedOpenCase{"NoCameraAtAll", "Scripted", false, ""},
                      FailedOpenCase{"StartFails", "Scripted", true, "The camera is busy."}),
    [](const ::testing::TestParamInfo<FailedOpenCase>& info) { return info.param.name; });

TEST_F(LocalCameraTest, DirectExecRoles) {
  openScripted();
  const tyk::core::StringList names = device->simulationDirectExec(role(0), Variant()).toStringList();
  ASSERT_EQ(names.size(), 1);
  EXPECT_EQ(names.at(0), "Scripted");
  // A plain int is no role value: role 0.
  EXPECT_EQ(device->simulationDirectExec(Variant(1), Variant()).toStringList(), names);
  EXPECT_EQ(device->simulationDirectExec(Variant(), Variant()).toStringList(), names);
  // Roles 0 to 3 are the ones in use, so 4 is the first number beyond them. Unknown roles get an
  // empty answer and not the camera list.
  for (int other : {4, 1000, -1}) {
    EXPECT_TRUE(device->simulationDirectExec(role(other), Variant()).isEmpty()) << other;
  }
}

TEST_F(LocalCameraTest, Role3WithAnUnmatchedFormatLogsAndThrowsNothing) {
  openScripted();
  scripted->forceFormat(format(100, 100, 5));
  // Opening has overwritten the configured -1 with the position in effect, so it is set again.
  // With no position chosen and a current format that is not in the list, role 3 has nothing to
  // apply.
  host.set(HostStub::Config, "selectedResolution", Variant(-1));
  Variant answer;
  EXPECT_NO_THROW(answer = device->simulationDirectExec(role(3), Variant()));
  EXPECT_TRUE(answer.isEmpty());
  EXPECT_EQ(host.takeLog(), (Lines{"Available formats are not supported.", ""}));
}

TEST_F(LocalCameraTest, WritesTheImageOnlyForANewFrame) {
  openScripted();
  device->read();
  EXPECT_EQ(imageWrites(), 0);
  scripted->pushFrame(frame(8, 6));
  device->read();
  EXPECT_EQ(imageWrites(), 1);
  EXPECT_EQ(host.get(HostStub::Input, "image").toImage().info().width, 8u);
  device->read();
  device->read();
  EXPECT_EQ(imageWrites(), 1) << "the diagram keeps the last frame between frames";
  EXPECT_FALSE(host.get(HostStub::Input, "image").toImage().isNull());
}

// The limit is 50 empty reads in a row. The frame at the start accounts for the first image write,
// and the null image written at the close for the second; a read after the close adds none.
// Closing also resets cameraIndex to -1 and empties selectedCamera.
TEST_F(LocalCameraTest, FiftyEmptyFramesKeepItOpenTheFiftyFirstClosesIt) {
  openScripted();
  scripted->pushFrame(frame());
  device->read();
  for (int i = 0; i < 50; ++i) {
    device->read();
  }
  EXPECT_TRUE(device->isConnected());
  EXPECT_EQ(host.disconnectedCount(), 0);
  EXPECT_EQ(host.get(HostStub::State, "cameraIndex").toInt(), 0);
  device->read();
  EXPECT_FALSE(device->isConnected());
  EXPECT_EQ(host.disconnectedCount(), 1);
  EXPECT_EQ(host.get(HostStub::State, "cameraIndex").toInt(), -1);
  EXPECT_EQ(host.get(HostStub::Config, "selectedCamera").toString(), "");
  EXPECT_EQ(host.takeLog(), (Lines{"Disconnected from camera.", ""}));
  EXPECT_TRUE(host.get(HostStub::Input, "image").toImage().isNull()) << "a null image once at the close";
  EXPECT_EQ(imageWrites(), 2);
  device->read();
  EXPECT_EQ(imageWrites(), 2);
}

TEST_F(LocalCameraTest, AFrameResetsTheEmptyFrameCount) {
  openScripted();
  // This makes 150 empty reads in total, far over the limit, but never more than 50 in a row,
  // because the frame after each run starts the count again.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 50; ++i) {
      device->read();
    }
    scripted->pushFrame(frame());
    device->read();
  }
  EXPECT_TRUE(device->isConnected());
}

TEST_F(LocalCameraTest, AReopenedCameraIsNotClosedByItsFirstEmptyFrame) {
  openScripted();
  for (int i = 0; i < 51; ++i) {
    device->read();
  }
  ASSERT_FALSE(device->isConnected());
  // The automatic close emptied the configured name, so it has to be set again before reopening.
  // If the old count of 51 survived, the very next empty read would close the camera; instead 1 +
  // 49 = 50 empty reads are tolerated again.
  host.set(HostStub::Config, "selectedCamera", Variant(std::string("Scripted")));
  device->open();
  EXPECT_EQ(host.connectedCount(), 2);
  device->read();
  EXPECT_TRUE(device->isConnected());
  for (int i = 0; i < 49; ++i) {
    device->read();
  }
  EXPECT_TRUE(device->isConnected());
}

TEST_F(LocalCameraTest, AFrameThatCannotBeFetchedIsLoggedAndTheDeviceStaysOpen) {
  openScripted();
  scripted->pushFailure("The frame got lost.");
  EXPECT_NO_THROW(device->read());
  EXPECT_EQ(host.takeLog(), (Lines{"Error getting image", "The frame got lost.", ""}));
  EXPECT_TRUE(device->isConnected());
  // The failed read wrote no image, so the frame after it accounts for the single write.
  scripted->pushFrame(frame());
  device->read();
  EXPECT_EQ(imageWrites(), 1);
}

TEST_F(LocalCameraTest, CloseStopsTheCameraAndClearsTheLists) {
  openScripted();
  scripted->pushFrame(frame());
  device->read();
  device->close();
  EXPECT_EQ(host.takeLog(), (Lines{"Disconnected from camera.", ""}));
  EXPECT_EQ(host.disconnectedCount(), 1);
  EXPECT_FALSE(scripted->started());
  EXPECT_TRUE(host.get(HostStub::Input, "image").toImage().isNull());
  EXPECT_EQ(imageWrites(), 2);
  EXPECT_FALSE(device->simulationDirectExec(role(2), Variant()).toBool());
}

// A capture node with two pixel formats of the same size. Their order gives the positions used by
// the test below: 0 is YUYV and 1 is MJPEG.
ScriptedV4l2::Node yuyvNode() {
  ScriptedV4l2::Node node;
  node.entry = "video0";
  node.card = "USB Cam";
  node.capabilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
  node.pixelFormats = {V4L2_PIX_FMT_YUYV, V4L2_PIX_FMT_MJPEG};
  node.sizes = {{V4L2_PIX_FMT_YUYV, 64, 48, {{1, 30}}}, {V4L2_PIX_FMT_MJPEG, 64, 48, {{1, 30}}}};
  return node;
}

TEST_F(LocalCameraTest, AVideoNodeDeliversFramesAndBadBuffersAreLogged) {
  v4l2->addNode(yuyvNode());
  // A V4L2 camera is selected by its card name followed by the device path in brackets.
  make("USB Cam (/dev/video0)");
  device->open();
  ASSERT_EQ(host.connectedCount(), 1) << host.takeLog().at(0);
  EXPECT_EQ(device->simulationDirectExec(role(0), Variant()).toStringList().size(), 2);
  // YUYV takes two bytes per pixel, so a full 64x48 frame has 6144 bytes. The 100-byte buffer
  // further down is too short, and its size must appear in the logged reason.
  v4l2->pushFrame("video0", std::vector<unsigned char>(64 * 48 * 2, 128));
  device->read();
  const Image image = host.get(HostStub::Input, "image").toImage();
  EXPECT_EQ(image.info().width, 64u);
  EXPECT_EQ(image.info().format, tyk::core::image::BGR);
  host.takeLog();
  v4l2->pushFrame("video0", std::vector<unsigned char>(100, 128));
  device->read();
  const Lines lines = host.takeLog();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Error getting image");
  EXPECT_NE(lines[1].find("100 bytes"), std::string::npos) << lines[1];
  EXPECT_TRUE(device->isConnected());
  // MJPEG, and a corrupt one.
  host.set(HostStub::Config, "selectedResolution", Variant(1));
  device->simulationDirectExec(role(3), Variant());
  std::vector<unsigned char> jpeg;
  // cv::Mat takes rows before columns, so this is a picture 64 wide and 48 high, matching the
  // node's size.
  cv::imencode(".jpg", cv::Mat(48, 64, CV_8UC3, cv::Scalar(10, 200, 30)), jpeg);
  v4l2->pushFrame("video0", jpeg);
  device->read();
  EXPECT_EQ(host.get(HostStub::Input, "image").toImage().info().height, 48u);
  // Bytes of value 7 lack the marker that starts a JPEG, so decoding fails; this is logged like
  // the short buffer and leaves the device open.
  v4l2->pushFrame("video0", std::vector<unsigned char>(300, 7));
  device->read();
  EXPECT_EQ(host.takeLog().at(0), "Error getting image");
  EXPECT_TRUE(device->isConnected());
}

// The execution thread reads frames while the dialog's thread asks for lists and applies formats.
TEST_F(LocalCameraTest, ReadAndDialogRequestsAtOnce) {
  openScripted();
  std::atomic<bool> done{false};
  std::thread execution([&] {
    for (int i = 0; i < 500; ++i) {
      // Each frame is pushed by the thread that reads it, right before the read, so each of the
      // 500 reads finds a new frame and the number of image writes is exact whatever the other
      // thread does.
      scripted->pushFrame(frame());
      device->read();
    }
    done = true;
  });
  int requests = 0;
  while (!done) {
    // Cycles through roles 0 to 3, so lists, the connection state and applying the format all
    // overlap with reading.
    device->simulationDirectExec(role(requests % 4), Variant());
    device->isConnected();
    ++requests;
  }
  // The thread uses locals of this test by reference, so it must end before they do; joining also
  // settles the counts checked below.
  execution.join();
  EXPECT_TRUE(device->isConnected());
  EXPECT_EQ(imageWrites(), 500);
}

} // namespace

// OpenCV works on TBB threads and hands some images to GDAL, libraries the thread sanitizer does not
// see into: their hand-overs look like races, and GDAL shows two internal mutexes taken in
// both orders on one thread (a report inside the library, not of the device's threads).
extern "C" const char* __tsan_default_suppressions() { return "deadlock:libgdal.so\nrace:libtbb.so\n"; }
