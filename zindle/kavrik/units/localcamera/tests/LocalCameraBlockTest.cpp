// The local camera block on the block test host, its library as the host opens it, and the block
// in a diagram run by the engine with the device on a scripted camera.
#include <dlfcn.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "Camera.h"
#include "HostStub.h"
#include "ProjectBuilder.h"
#include "ProjectRun.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "plugin/simulation/Interface.h"
#include "tyk/camera/ScriptedCamera.h"
#include "tyk/core/image/Image.h"

namespace kavrik {
namespace units {
namespace localcamera {
namespace {

using devicetest::HostStub;
using tyk::core::image::Image;
using tyk::core::image::ImageInfo;
using tyk::core::variant::Variant;

// Makes the Qt application object before the first test runs, since the engine test processes Qt
// events. An instance that already exists is kept.
class QtEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    // QCoreApplication keeps references to argc and argv, so both must outlive SetUp() and are
    // static.
    static int argc = 1;
    static char name[] = "localcamera_blocks_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
      new QCoreApplication(argc, argv);
    }
  }
};

::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Makes a camera block bound to the given device, or to none when it is null. The binding can be
// changed later through host(), because step() asks for the device each time.
blocktest::BlockHarness block(plugin::simulation::DeviceCallback* device) {
  return blocktest::BlockHarness([&](plugin::simulation::UnitDelegate& delegate) {
    static_cast<blocktest::NamedValueCallback*>(delegate.getSimCallback())->deviceCallback = device;
    return new Camera(delegate);
  });
}

TEST(LocalCameraBlockTest, CopiesTheDevicesImageEveryCycle) {
  HostStub device;
  // The pixels are left unfilled, since the test compares only the address of the pixel data and
  // never its content.
  const Image frame(ImageInfo(4, 3, tyk::core::image::BGR));
  device.set(HostStub::Input, "image", Variant(frame));
  blocktest::BlockHarness camera = block(&device);
  EXPECT_EQ(camera.unit()->behavior(), plugin::simulation::STEP_EVERY_CYCLE);
  camera.start();
  // The device's frame does not change here, yet each step must write. Unlike the joystick blocks,
  // the camera block has no check for a changed value.
  for (int i = 0; i < 3; ++i) {
    camera.step();
    EXPECT_EQ(camera.written(), std::vector<std::string>{"image"}) << "the same frame again";
    EXPECT_EQ(camera.output<Image>("image").constData(), frame.constData()) << "shared, not copied";
  }
  // Anything that is no image, or nothing, gives a null image.
  device.set(HostStub::Input, "image", Variant(5));
  // The 5 converts to a null image, and step() writes that too, so the output loses the earlier
  // frame instead of holding on to it.
  camera.step();
  EXPECT_TRUE(camera.output<Image>("image").isNull());
  EXPECT_EQ(camera.written().size(), 1u);
  // This stub was given no inputs at all, so the block reads a name the device does not know. The
  // result must again be a null image.
  HostStub empty;
  camera.host().deviceCallback = &empty;
  camera.step();
  EXPECT_TRUE(camera.output<Image>("image").isNull());
}

TEST(LocalCameraBlockTest, WithoutABoundDeviceNothingIsWrittenAndItWorksOnceBound) {
  HostStub device;
  device.set(HostStub::Input, "image", Variant(Image(ImageInfo(2, 2, tyk::core::image::BGR))));
  blocktest::BlockHarness camera = block(nullptr);
  camera.start();
  camera.step();
  EXPECT_TRUE(camera.written().empty());
  // The block keeps nothing from the steps without a device, so binding one is enough and no new
  // start() is needed.
  camera.host().deviceCallback = &device;
  camera.step();
  EXPECT_EQ(camera.output<Image>("image").info().width, 2u);
}

TEST(LocalCameraBlockTest, TheLibraryServesTheLocalCameraType) {
  const std::string path = std::string(VANTEL_PLUGIN_DIR) + "/libblk_localcamera_sim.so";
  // RTLD_NOW resolves the library's functions at load time, so a missing one fails here with a
  // message from dlerror() and not at a later call. RTLD_LOCAL keeps its symbols from serving
  // libraries loaded afterwards.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_TRUE(handle) << dlerror();
  typedef void (*Entry)(plugin::simulation::Interface*&);
  const Entry entry = reinterpret_cast<Entry>(dlsym(handle, "pluginSimulationInterface"));
  ASSERT_TRUE(entry);
  // The entry function hands back its object through this reference. Starting from null lets the
  // assertion below catch an entry that sets nothing.
  plugin::simulation::Interface* interface = nullptr;
  entry(interface);
  ASSERT_TRUE(interface);
  EXPECT_STREQ(interface->info().name(), "Local Camera");
  blocktest::BlockHarness made([&](plugin::simulation::UnitDelegate& delegate) {
    return interface->loadUnit("TYK GmbH Local Camera", delegate);
  });
  EXPECT_TRUE(made.unit());
  blocktest::BlockHarness other([&](plugin::simulation::UnitDelegate& delegate) {
    // The name ends in an extra space, so it must match no type. Type names are compared exactly,
    // and an unknown one gives no unit.
    return interface->loadUnit("TYK GmbH Local Camera ", delegate);
  });
  EXPECT_FALSE(other.unit());
}

// Polls the condition for up to 10 s and returns false on timeout. Processing Qt events between
// the checks lets work queued to this thread go on while the test waits.
bool waitFor(const std::function<bool()>& condition) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(LocalCameraDescriptionTest, DeclaresTheVariablesAndTheCameraVariant) {
  const auto type = morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(
      util::XmlString("TYK GmbH Local Camera"));
  ASSERT_TRUE(type);
  ASSERT_TRUE(type->getInputType("image"));
  ASSERT_TRUE(type->getConfigVarType("selectedCamera"));
  ASSERT_TRUE(type->getConfigVarType("selectedResolution"));
  EXPECT_EQ(type->getConfigVarType("selectedResolution")->getInitialValue().toInt(), -1);
  ASSERT_TRUE(type->getStateVarType("log"));
  ASSERT_TRUE(type->getStateVarType("cameraIndex"));
  EXPECT_EQ(type->getStateVarType("cameraIndex")->getInitialValue().toInt(), -1);
  // The device has a single input to bring into a diagram, so one variant is enough, where the
  // joystick needs one for each axis and button.
  EXPECT_EQ(type->actorVariants().size(), 1u);
}

TEST(LocalCameraEngineTest, TheBlockPassesTheScriptedFramesIntoTheDiagram) {
  tyk::camera::Format vga;
  vga.width = 640;
  vga.height = 480;
  vga.pixelFormat = "BGR3";
  vga.fps = 30;
  // The name is the key that links the parts of this test: the device selects the camera by it
  // through "selectedCamera", and the last line removes the camera by it.
  auto scripted =
      std::make_shared<tyk::camera::ScriptedCamera>("Engine camera", std::vector<tyk::camera::Format>{vga});
  // The camera has to be known before the device connects, or the selected name would match
  // nothing.
  tyk::camera::ScriptedCamera::add(scripted);

  examples::ProjectBuilder b;
  const auto device = b.device("TYK GmbH Local Camera", "Camera");
  device->getConfigVar("selectedCamera")->write(Variant(std::string("Engine camera")));
  const auto diagram = b.diagram("Camera");
  const morlin::sdf::ActorPtr camera = b.unit(diagram, device, "TYK GmbH Local Camera", "camera");
  device->connect();
  ASSERT_TRUE(waitFor([&] { return device->isConnected(); }));
  {
    // The run lives in its own scope, so it is gone before the device is disconnected.
    blocktest::ProjectRun run(b.project(), diagram, util::XTime(0.005));
    ASSERT_TRUE(run.session()) << run.problems();
    // The frame is 32 x 24 although the format says 640 x 480, so a width of 32 at the output can
    // come only from this frame.
    scripted->setSteadyFrame(Image(ImageInfo(32, 24, tyk::core::image::BGR)));
    // The output is polled because the frame has to pass through the device and a cycle of the
    // diagram before it shows there.
    EXPECT_TRUE(run.waitFor([&] {
      return run.value(camera->getOutConnector("image")).toImage().info().width == 32u;
    })) << run.problems();
    // A second size shows that the block follows the device during the run: the width must go from
    // 32 to 16.
    scripted->setSteadyFrame(Image(ImageInfo(16, 12, tyk::core::image::BGR)));
    EXPECT_TRUE(run.waitFor(
        [&] { return run.value(camera->getOutConnector("image")).toImage().info().width == 16u; }));
    EXPECT_TRUE(run.end());
    EXPECT_EQ("", run.problems());
  }
  // The device lets go of the camera first and queued events get their turn. Only then is the
  // camera removed, so that later tests do not find it.
  device->disconnect();
  QCoreApplication::processEvents();
  tyk::camera::ScriptedCamera::remove("Engine camera");
}

} // namespace
} // namespace localcamera
} // namespace units
} // namespace kavrik
