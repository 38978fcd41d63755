// Diagrams of robot blocks run by the engine with the robot device on its lock-step simulation
// (one 10 ms tick of the simulated robot per step), the way a front end runs them.
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "ProjectBuilder.h"
#include "ProjectRun.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/sdf/model/StateVariable.h"
#include "plugin/simulation/SimulationDirectExecRole.h"

namespace {

using blocktest::ProjectRun;
using morlin::sdf::ActorPtr;
using tyk::core::variant::Variant;

class QtEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "rovalo_blocks_engine_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
      new QCoreApplication(argc, argv);
    }
  }
};

::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

/// Seconds of the simulated robot per step.
const double tick = 0.01;

class RovaloBlocksEndToEndTest : public ::testing::Test {
protected:
  void SetUp() override {
    robot = b.device("TYK GmbH Rovalo", "Robot");
    diagram = b.diagram("Robot");
    // The diagram counts its own steps, so that rates are measured in the robot's time.
    b.global("steps", "float", Variant(0.0f));
    const ActorPtr count = b.block(diagram, "TYK GmbH Basic Addition", "step counter");
    b.connect(b.reader(diagram, "steps"), "value", count, "s1");
    b.preset(count, "s2", Variant(1.0f));
    b.connect(count, "sum", b.writer(diagram, "steps"), "new_value");
  }
  void TearDown() override {
    if (robot) {
      robot->disconnect();
      QCoreApplication::processEvents();
    }
  }

  /// Processes Qt events until the condition holds, at most `seconds`.
  bool waitFor(const std::function<bool()>& condition, int seconds = 10) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > until) {
        return false;
      }
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void connect() {
    robot->getConfigVar("ipAddress")->write(Variant(std::string("sim:lockstep")));
    robot->connect();
    ASSERT_TRUE(waitFor([&] {
      return robot->simulationDirectExec(Variant(static_cast<SimulationDirectExecRole>(1005)), Variant())
                 .toInt() == 3;
    }));
  }
  ActorPtr unit(const std::string& type, const std::string& name, int address = -1) {
    const ActorPtr made = b.unit(diagram, robot, "TYK GmbH Rovalo " + type, name);
    if (address >= 0) {
      made->getStateVariable("address")->write(Variant(address));
    }
    return made;
  }
  float output(ProjectRun& run, const ActorPtr& unit, const std::string& name) {
    return run.value(unit->getOutConnector(name)).toFloat();
  }
  /// The step count and a unit's output read in one step (the count read before and after it).
  std::pair<float, float> sample(ProjectRun& run, const ActorPtr& unit, const std::string& name) {
    for (;;) {
      const float before = run.global("steps").toFloat();
      const float value = output(run, unit, name);
      if (run.global("steps").toFloat() == before) {
        return std::make_pair(before, value);
      }
    }
  }

  examples::ProjectBuilder b;
  morlin::device::model::DeviceInstancePtr robot;
  morlin::sdf::ModelPtr diagram;
};

// An Omnidrive block asks three Motor blocks for 200 mm/s ahead: the odometry's x grows at that
// rate once the wheels are up to speed, and the inverse kinematics of the motors' velocities
// give it back.
TEST_F(RovaloBlocksEndToEndTest, OmnidriveAndMotorsMoveTheRobot) {
  connect();
  const ActorPtr omnidrive = unit("Omnidrive", "omnidrive");
  b.preset(omnidrive, "type", Variant(2));
  b.preset(omnidrive, "vx", Variant(200.0f));
  const ActorPtr inverse = unit("Omnidrive Inverse", "inverse");
  b.preset(inverse, "type", Variant(2));
  for (int m = 0; m < 3; ++m) {
    const ActorPtr motor = unit("Motor", "motor " + std::to_string(m), m);
    b.connect(omnidrive, "m" + std::to_string(m + 1), motor, "setvel");
    b.connect(motor, "actualvel", inverse, "m" + std::to_string(m + 1));
  }
  const ActorPtr odometry = unit("Odometry", "odometry");

  ProjectRun run(b.project(), diagram, util::XTime(0.002));
  ASSERT_TRUE(run.session()) << run.problems();
  ASSERT_TRUE(waitFor([&] { return run.global("steps").toFloat() >= 50.0f; })) << run.problems();
  const std::pair<float, float> from = sample(run, odometry, "x");
  ASSERT_TRUE(waitFor([&] { return run.global("steps").toFloat() >= from.first + 150.0f; }));
  const std::pair<float, float> to = sample(run, odometry, "x");
  const float rate = (to.second - from.second) / static_cast<float>((to.first - from.first) * tick);
  EXPECT_NEAR(200.0f, rate, 4.0f) << "mm/s over " << to.first - from.first << " steps";
  EXPECT_NEAR(200.0f, output(run, inverse, "vx"), 4.0f);
  EXPECT_NEAR(0.0f, output(run, inverse, "vy"), 1.0f);
  EXPECT_NEAR(0.0f, output(run, inverse, "omega"), 1.0f);
  EXPECT_TRUE(run.end());
  EXPECT_EQ("", run.problems());
}

// Odometry, basic blocks as a proportional controller in the robot's frame, and a Drive System
// block drive the robot to (1000 mm, 500 mm, 90°), where it stops.
TEST_F(RovaloBlocksEndToEndTest, AControllerDrivesTheRobotToAPose) {
  connect();
  const ActorPtr odometry = unit("Odometry", "odometry");
  const ActorPtr drive = unit("Drive System", "drive");
  const auto error = [&](const char* name, const char* output, float target) {
    const ActorPtr difference = b.block(diagram, "TYK GmbH Basic Subtraction", name);
    b.preset(difference, "minuend", Variant(target));
    b.connect(odometry, output, difference, "1");
    return difference;
  };
  const auto gain = [&](const char* name, const ActorPtr& from, const char* output, float k) {
    const ActorPtr product = b.block(diagram, "TYK GmbH Basic Multiplication", name);
    b.connect(from, output, product, "f1");
    b.preset(product, "f2", Variant(k));
    return product;
  };
  const ActorPtr ex = error("error x", "x", 1000.0f);
  const ActorPtr ey = error("error y", "y", 500.0f);
  const ActorPtr ephi = error("error phi", "phi", 90.0f);
  // The world-frame error turned into the robot's frame.
  const ActorPtr toVector = b.block(diagram, "TYK GmbH Vector2f Cartesian2Vector", "error vector");
  b.connect(ex, "difference", toVector, "x");
  b.connect(ey, "difference", toVector, "y");
  const ActorPtr minusPhi = gain("minus phi", odometry, "phi", -1.0f);
  const ActorPtr rotate = b.block(diagram, "TYK GmbH Vector2f Rotate", "to robot frame");
  b.connect(toVector, "vec", rotate, "a");
  b.connect(minusPhi, "product", rotate, "phi");
  const ActorPtr toCartesian = b.block(diagram, "TYK GmbH Vector2f Vector2Cartesian", "robot error");
  b.connect(rotate, "b", toCartesian, "vec");
  b.connect(gain("gain x", toCartesian, "x", 1.5f), "product", drive, "vx_set");
  b.connect(gain("gain y", toCartesian, "y", 1.5f), "product", drive, "vy_set");
  b.connect(gain("gain phi", ephi, "difference", 2.0f), "product", drive, "omega_set");

  ProjectRun run(b.project(), diagram, util::XTime(0.001));
  ASSERT_TRUE(run.session()) << run.problems();
  const auto near = [&](float tolerance, float angleTolerance) {
    return std::fabs(output(run, odometry, "x") - 1000.0f) < tolerance &&
           std::fabs(output(run, odometry, "y") - 500.0f) < tolerance &&
           std::fabs(output(run, odometry, "phi") - 90.0f) < angleTolerance;
  };
  ASSERT_TRUE(waitFor([&] { return near(2.0f, 0.5f); }, 30))
      << output(run, odometry, "x") << " " << output(run, odometry, "y") << " "
      << output(run, odometry, "phi") << "\n"
      << run.problems();
  const float steps = run.global("steps").toFloat();
  ASSERT_TRUE(waitFor([&] { return run.global("steps").toFloat() >= steps + 100.0f; }));
  EXPECT_TRUE(near(10.0f, 2.0f));
  EXPECT_NEAR(0.0f, output(run, drive, "vx"), 5.0f) << "at rest";
  EXPECT_NEAR(0.0f, output(run, drive, "vy"), 5.0f);
  EXPECT_NEAR(0.0, run.value(drive->getOutConnector("omega")).toDouble(), 1.0);
  EXPECT_TRUE(run.end());
  EXPECT_EQ("", run.problems());
}

} // namespace
