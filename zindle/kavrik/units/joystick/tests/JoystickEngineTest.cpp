// An axis and a button block in a diagram run by the engine, bound to a joystick device whose
// controller is a scripted joystick folder.
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "ProjectBuilder.h"
#include "ProjectRun.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "tyk/joystick/EventDecoder.h"
#include "tyk/joystick/ScriptedIo.h"

namespace {

using blocktest::ProjectRun;
using morlin::sdf::ActorPtr;
using tyk::core::variant::Variant;

// Makes the Qt application object before the first test runs, since waitFor() and the tests
// process Qt events. An instance that already exists is kept.
class QtEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    // QCoreApplication keeps references to argc and argv, so both must outlive SetUp() and are
    // static.
    static int argc = 1;
    static char name[] = "joystick_blocks_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
      new QCoreApplication(argc, argv);
    }
  }
};

::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Polls the condition for up to 10 s and returns false on timeout. Qt events are processed between
// the checks, because work queued to this thread would otherwise not run while the test waits. The
// condition is checked first, so one that already holds returns at once.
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

TEST(JoystickDescriptionTest, DeclaresTheVariablesAndOneVariantPerAxisAndButton) {
  const auto type = morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(
      util::XmlString("TYK GmbH Joystick"));
  ASSERT_TRUE(type);
  for (int i = 0; i < 16; ++i) {
    const auto axis = type->getInputType("axis" + std::to_string(i));
    const auto button = type->getInputType("button" + std::to_string(i));
    ASSERT_TRUE(axis && button) << i;
    EXPECT_EQ(axis->getInitialValue().toInt(), 0);
    EXPECT_FALSE(button->getInitialValue().toBool());
  }
  // Inputs are numbered from 0 to 15, so 16 is the first address without one.
  EXPECT_FALSE(type->getInputType("axis16"));
  ASSERT_TRUE(type->getConfigVarType("name"));
  EXPECT_EQ(type->getConfigVarType("name")->getInitialValue().toString(), "");
  ASSERT_TRUE(type->getStateVarType("numAxes"));
  ASSERT_TRUE(type->getStateVarType("numButtons"));
  // 16 axis variants and 16 button variants make 32.
  EXPECT_EQ(type->actorVariants().size(), 32u);
}

TEST(JoystickEngineTest, BlocksFollowTheScriptedController) {
  auto io = std::make_shared<tyk::joystick::ScriptedIo>("/dev/input");
  io->addController("js0", 6, 12, "Scripted Pad");
  // The scripted folder replaces the current Io before the device connects. The former one is kept
  // so that the end of the test can put it back.
  const std::shared_ptr<tyk::joystick::Io> before = tyk::joystick::Io::install(io);

  examples::ProjectBuilder b;
  const auto pad = b.device("TYK GmbH Joystick", "Pad");
  pad->getConfigVar("name")->write(Variant(std::string("/dev/input/js0")));
  const auto diagram = b.diagram("Pad");
  // The last argument ties each block to one input, here axis 1 and button 2, the numbers used in
  // the events pushed below.
  const ActorPtr axis = b.unit(diagram, pad, "TYK GmbH Joystick Axis", "axis", "axis1");
  const ActorPtr button = b.unit(diagram, pad, "TYK GmbH Joystick Button", "button", "button2");
  pad->connect();
  ASSERT_TRUE(waitFor([&] { return pad->isConnected(); }));
  EXPECT_EQ(pad->getStateVar("numAxes")->read().toInt(), 6);
  {
    // The run lives in its own scope, so it is gone before the device is disconnected.
    ProjectRun run(b.project(), diagram, util::XTime(0.005));
    ASSERT_TRUE(run.session()) << run.problems();
    // The lowest raw value, -32768, must arrive at the block's output as -1000.
    io->pushEvent("js0", -32768, tyk::joystick::EventAxis, 1);
    io->pushEvent("js0", 1, tyk::joystick::EventButton, 2);
    // Axis 0 has no block in this diagram, so its event must not disturb the value awaited from
    // axis 1.
    io->pushEvent("js0", 32767, tyk::joystick::EventAxis, 0);
    EXPECT_TRUE(run.waitFor([&] {
      return run.value(axis->getOutConnector("value")).toInt() == -1000 &&
             run.value(button->getOutConnector("value")).toBool();
    })) << run.problems();
    io->pushEvent("js0", 0, tyk::joystick::EventButton, 2);
    EXPECT_TRUE(run.waitFor([&] { return !run.value(button->getOutConnector("value")).toBool(); }));
    EXPECT_TRUE(run.end());
    EXPECT_EQ("", run.problems());
  }
  // Disconnect first, then let queued events run, and only then restore the former Io, so that the
  // device does not lose its scripted controller while still connected.
  pad->disconnect();
  QCoreApplication::processEvents();
  tyk::joystick::Io::install(before);
}

} // namespace
