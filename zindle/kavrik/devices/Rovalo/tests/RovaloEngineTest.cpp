// The shipped robot device in a project, bound through the host's plug-in connection and run by
// the engine on its execution thread.
#include <chrono>
#include <thread>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "ProjectBuilder.h"
#include "ProjectRun.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/core/image/Image.h"
#include "tyk/rovalo/api2/ScriptedRobot.h"

namespace {

using blocktest::ProjectRun;
using morlin::device::model::DeviceInstance;
using morlin::device::model::DeviceInstancePtr;
using tyk::core::variant::Variant;
using tyk::rovalo::api2::Event;
using tyk::rovalo::api2::ScriptedRobot;

class QtEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    // QCoreApplication keeps references to argc and argv for as long as it exists, so they are
    // static and outlive SetUp. Qt allows one application object per process, hence the check
    // before creating it.
    static int argc = 1;
    static char name[] = "rovalo_engine_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
      new QCoreApplication(argc, argv);
    }
  }
};

::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

class RovaloEngineTest : public ::testing::Test {
protected:
  void SetUp() override {
    const auto type = morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(
        util::XmlString("TYK GmbH Rovalo"));
    // A failed assertion returns from SetUp at once and leaves robot null, which is why TearDown
    // tests the pointer first.
    ASSERT_TRUE(type) << "no description of the robot device in the build tree";
    robot = DeviceInstance::create(type, b.project().get(), util::XmlString("Robot"), nullptr);
    b.project()->addDeviceInstance(robot);
    diagram = b.diagram("Idle");
  }
  void TearDown() override {
    if (robot) {
      robot->disconnect();
      // Events still queued after the disconnect are handled here, while the fixture holds the
      // robot.
      QCoreApplication::processEvents();
    }
  }

  /// Processes the owner thread's Qt events (the device's queued signals) until the condition
  /// holds, at most 5 s.
  bool waitFor(const std::function<bool()>& condition) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the deadline, so one that already holds returns true without
    // processing any events.
    while (!condition()) {
      if (std::chrono::steady_clock::now() > until) {
        return false;
      }
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  int connectionState() {
    // Asks the device directly through the integer role 1005; connect() takes the answer 3 as
    // connected.
    return robot->simulationDirectExec(Variant(static_cast<SimulationDirectExecRole>(1005)), Variant())
        .toInt();
  }
  // The address must be in the config variable before robot->connect(), which takes no argument. A
  // failed ASSERT leaves only this helper, and the test body goes on.
  void connect(const std::string& address) {
    ASSERT_TRUE(robot->getConfigVar("ipAddress"));
    robot->getConfigVar("ipAddress")->write(Variant(address));
    robot->connect();
    ASSERT_TRUE(waitFor([&] { return connectionState() == 3; }));
  }
  Variant input(ProjectRun& run, const std::string& name) {
    Variant value;
    // The result of read is ignored, so callers judge the value alone and can poll before the
    // input has been set.
    run.session()->read(robot->getInput(name), value, robot.get());
    return value;
  }
  void setOutput(ProjectRun& run, const std::string& name, const Variant& value) {
    ASSERT_TRUE(run.session()->write(robot->getOutput(name), value, robot.get())) << name;
  }

  examples::ProjectBuilder b;
  DeviceInstancePtr robot;
  morlin::sdf::ModelPtr diagram;
};

TEST_F(RovaloEngineTest, RunsOnTheLockStepSimulation) {
  connect("sim:lockstep");
  EXPECT_TRUE(robot->getStateVar("connectedToSimulator")->read().toBool());
  // The camera count is set before the run starts, and the run must then deliver a picture on
  // cameraImage0.
  robot->getStateVar("numCameras0")->write(Variant(1u));
  {
    // The inner block destroys the run before the last check, so the connection state is read with
    // no run left.
    ProjectRun run(b.project(), diagram, util::XTime(0.01));
    ASSERT_TRUE(run.session()) << run.problems();
    EXPECT_TRUE(waitFor([&] { return input(run, "connection_connected").toBool(); }));
    EXPECT_TRUE(waitFor([&] { return !input(run, "cameraImage0").toImage().isNull(); }));
    setOutput(run, "odometry_set_x", Variant(1.5f));
    setOutput(run, "odometry_set_y", Variant(-0.5f));
    // The flag follows x and y, so a step that falls between these writes does not see it with the
    // old coordinates.
    setOutput(run, "odometry_set", Variant(true));
    EXPECT_TRUE(waitFor([&] { return std::fabs(input(run, "odometry_x").toDouble() - 1.5) < 1e-3; }))
        << input(run, "odometry_x").toDouble();
    // Only x is waited for; y is read right after it and must already hold -0.5.
    EXPECT_NEAR(-0.5, input(run, "odometry_y").toDouble(), 1e-3);
    EXPECT_TRUE(run.end());
    EXPECT_EQ("", run.problems());
  }
  EXPECT_EQ(3, connectionState()) << "the link outlives the run";
}

TEST_F(RovaloEngineTest, StopLeavesAScriptedRobotAtRest) {
  // The robot has to exist under the name "engine" before the device connects to "script:engine".
  const auto scripted = ScriptedRobot::create("engine");
  connect("script:engine");
  robot->getStateVar("numLaserRangeFinders0")->write(Variant(1u));
  {
    ProjectRun run(b.project(), diagram, util::XTime(0.005));
    ASSERT_TRUE(run.session()) << run.problems();
    // With one range finder configured, this call shows that the start has reached the robot; the
    // stop has to send the same call with -1.
    ASSERT_TRUE(
        scripted->waitForLine("LaserRangeFinder[0]::setLaserRangeFinderNumber 0", std::chrono::seconds(5)));
    scripted->queue(Event::make("Bumper", "bumperEvent", {1}));
    EXPECT_TRUE(waitFor([&] { return input(run, "bumper").toBool(); }));
    // Cleared just before end(), so calls recorded during the start cannot satisfy the checks
    // below.
    scripted->clearCalls();
    EXPECT_TRUE(run.end());
  }
  const std::vector<std::string> lines = scripted->lines();
  for (const char* expected :
       {"MotorArray::setSpeedSetPoints 0 0 0", "PowerOutput::setValue 0",
        "LaserRangeFinder[0]::setLaserRangeFinderNumber -1", "KyraArm::setPressures 0 0 0 0 0 0 0 0"}) {
    // Each expected call must appear somewhere in the record; the order and additional calls do
    // not matter.
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), expected)) << expected;
  }
  scripted->unregister();
}

} // namespace
