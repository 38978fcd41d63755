// Diagrams of robot blocks run by the engine with the robot device on its lock-step simulation
// (one 10 ms tick of the simulated robot per step), the way a front end runs them.
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "ProjectBuilder.h"
#include "ProjectRun.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sdf/model/StateVariable.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/core/LaserScanMessage.h"
#include "tyk/core/Vector.h"
#include "tyk/core/image/Image.h"
#include "tyk/navigation/Path.h"
#include "tyk/navigation/Pose.h"
#include "tyk/rovalo/api2/ScriptedRobot.h"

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
  void connect(const std::string& address = "sim:lockstep") {
    robot->getConfigVar("ipAddress")->write(Variant(address));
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

  Variant value(ProjectRun& run, const ActorPtr& unit, const std::string& name) {
    return run.value(unit->getOutConnector(name));
  }
  Variant input(ProjectRun& run, const std::string& name) {
    Variant read;
    run.session()->read(robot->getInput(name), read, robot.get());
    return read;
  }
  /// Waits in the run (processing Qt events) until the condition holds, at most 60 s: the steps of
  /// a run (and so the simulated robot's time) slow down with the machine's load.
  bool runUntil(ProjectRun& run, const std::function<bool()>& condition) {
    return waitFor([&] { return condition(); }, 60) || (ADD_FAILURE() << run.problems(), false);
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

// The sensor, status and connection blocks show what the simulated robot reports while a Drive
// System block drives it into the wall ahead, where the bumper turns true.
TEST_F(RovaloBlocksEndToEndTest, SensorBlocksShowTheSimulatedValues) {
  connect();
  const ActorPtr drive = unit("Drive System", "drive");
  b.preset(drive, "vx_set", Variant(500.0f));
  const ActorPtr connection = unit("Connection", "connection");
  const ActorPtr address = unit("Address", "address");
  const ActorPtr power = unit("Power Management", "power");
  const ActorPtr battery = unit("Battery", "battery");
  const ActorPtr ahead = unit("Distance Sensor", "distance ahead", 0);
  const ActorPtr gyro = unit("Gyroscope", "gyroscope");
  const ActorPtr bumper = unit("Bumper", "bumper");
  const ActorPtr adc = unit("ADC", "adc", 3);
  const ActorPtr din = unit("Digital Input", "din", 2);

  ProjectRun run(b.project(), diagram, util::XTime(0.001));
  ASSERT_TRUE(run.session()) << run.problems();
  ASSERT_TRUE(runUntil(run, [&] { return value(run, connection, "connected").toBool(); }));
  ASSERT_TRUE(runUntil(run, [&] { return value(run, connection, "quality").toFloat() > 0.0f; }));
  // The test reads while the run steps: a block that fires after the connection block in a step
  // may not have written yet, so each output is waited for on its own.
  EXPECT_TRUE(runUntil(run, [&] { return value(run, address, "address").toString() == "sim:lockstep"; }))
      << value(run, address, "address").toString();
  ASSERT_TRUE(runUntil(run, [&] { return value(run, power, "voltage").toFloat() > 0.0f; }));
  EXPECT_TRUE(runUntil(run, [&] {
    return std::abs(input(run, "power_voltage").toFloat() - value(run, power, "voltage").toFloat()) < 0.01f;
  })) << input(run, "power_voltage").toFloat() << " " << value(run, power, "voltage").toFloat();
  EXPECT_TRUE(runUntil(run, [&] { return value(run, battery, "batteryType").toInt() == 0; })) << "\"Pb\"";
  EXPECT_TRUE(runUntil(run, [&] { return value(run, ahead, "value").toFloat() > 0.0f; }));
  const float far = value(run, ahead, "value").toFloat();
  EXPECT_EQ(0.0f, value(run, ahead, "heading").toFloat());
  ASSERT_TRUE(runUntil(run, [&] { return value(run, bumper, "value").toBool(); })) << "at the wall";
  EXPECT_GT(value(run, ahead, "value").toFloat(), far) << "the wall is near";
  EXPECT_NEAR(0.0f, value(run, gyro, "angle").toFloat(), 0.5f);
  // The simulated analog and digital inputs stay 0: their blocks never write.
  EXPECT_TRUE(value(run, adc, "value").isEmpty() || value(run, adc, "value").toFloat() == 0.0f);
  EXPECT_FALSE(value(run, din, "value").toBool());
  EXPECT_TRUE(run.end());
  EXPECT_EQ("", run.problems());
}

// A chart runs the diagram of a Distance Sensor block twice, one step after the other, while the
// robot stands still: the second run starts the block afresh, so it writes the reading again,
// although the reading equals the last one of the first run.
TEST_F(RovaloBlocksEndToEndTest, ADistanceSensorWritesTheSameReadingAgainInTheNextRun) {
  connect();
  const ActorPtr ahead = unit("Distance Sensor", "distance ahead", 0);
  b.step("first run", diagram, util::XTime(0.001));
  b.transition("steps >= 500");
  b.step("next run", diagram, util::XTime(0.001));
  b.transition("steps < 0");

  ProjectRun run(b.project(), b.chart(), util::XTime(0.001));
  ASSERT_TRUE(run.session()) << run.problems();
  ASSERT_TRUE(runUntil(run, [&] { return run.global("steps").toFloat() >= 100.0f; }));
  const float reading = value(run, ahead, "value").toFloat();
  EXPECT_GT(reading, 0.0f);
  EXPECT_EQ(input(run, "distance0").toFloat(), reading) << "the robot's reading";
  ASSERT_LT(run.global("steps").toFloat(), 500.0f) << "read in the first run";
  ASSERT_TRUE(runUntil(run, [&] { return run.global("steps").toFloat() >= 520.0f; }));
  EXPECT_EQ(reading, value(run, ahead, "value").toFloat()) << "written in the next run";
  EXPECT_TRUE(run.end());
  EXPECT_EQ("", run.problems());
}

// Digital Output, Digital Output Array and Relay blocks switch the simulated robot's outputs; their
// Readers show the robot's report of them.
TEST_F(RovaloBlocksEndToEndTest, OutputsComeBackThroughTheirReaders) {
  connect();
  const ActorPtr dout = unit("Digital Output", "dout 6", 6);
  b.preset(dout, "value", Variant(true));
  const ActorPtr array = unit("Digital Output Array", "array");
  b.preset(array, "value", Variant(1 | 4 | 64));
  const ActorPtr relay = unit("Relay", "relay 1", 1);
  b.preset(relay, "value", Variant(true));
  const ActorPtr doutReader = unit("Digital Output Reader", "dout 6 status", 6);
  const ActorPtr arrayReader = unit("Digital Output Array Reader", "array status");
  const ActorPtr relayReader = unit("Relay Reader", "relay 1 status", 1);

  ProjectRun run(b.project(), diagram, util::XTime(0.001));
  ASSERT_TRUE(run.session()) << run.problems();
  EXPECT_TRUE(runUntil(run, [&] { return value(run, doutReader, "status").toBool(); }));
  EXPECT_TRUE(runUntil(run, [&] { return value(run, arrayReader, "status").toInt() == (1 | 4 | 64); }))
      << value(run, arrayReader, "status").toInt();
  EXPECT_TRUE(runUntil(run, [&] { return value(run, relayReader, "status").toBool(); }));
  EXPECT_TRUE(run.end());
  EXPECT_EQ("", run.problems());
}

// A Snuvel Bellows Writer sets one bellows' pressure of the simulated bionic arm, and the Bellows
// Reader of the same bellows follows it there, also after the set-point changes during the run.
TEST_F(RovaloBlocksEndToEndTest, BellowsWriterAndReaderCloseTheirLoop) {
  connect();
  const ActorPtr writer = unit("Snuvel Bellows Writer", "bellows 2 set", 2);
  b.preset(writer, "value", Variant(1.5f));
  const ActorPtr reader = unit("Snuvel Bellows Reader", "bellows 2", 2);
  const ActorPtr other = unit("Snuvel Bellows Reader", "bellows 3", 3);

  ProjectRun run(b.project(), diagram, util::XTime(0.001));
  ASSERT_TRUE(run.session()) << run.problems();
  EXPECT_TRUE(runUntil(run, [&] { return std::fabs(output(run, reader, "value") - 1.5f) < 1e-4f; }))
      << output(run, reader, "value");
  ASSERT_TRUE(run.session()->write(writer->getInConnector("value"), Variant(0.25f)));
  EXPECT_TRUE(runUntil(run, [&] { return std::fabs(output(run, reader, "value") - 0.25f) < 1e-4f; }))
      << output(run, reader, "value");
  EXPECT_EQ(0.0f, output(run, other, "value"));
  EXPECT_TRUE(run.end());
  EXPECT_EQ("", run.problems());
}

// A Digital Output block removed during the run no longer counts its output: from the next
// cycles on, the robot gets nothing for it, while the Relay block beside it goes on sending.
TEST_F(RovaloBlocksEndToEndTest, NothingIsSentForAnOutputWhoseBlockWasRemovedDuringTheRun) {
  const auto scripted = tyk::rovalo::api2::ScriptedRobot::create("removal");
  connect("script:removal");
  const ActorPtr dout = unit("Digital Output", "dout 6", 6);
  b.preset(dout, "value", Variant(true));
  const ActorPtr relay = unit("Relay", "relay 1", 1);
  b.preset(relay, "value", Variant(true));
  const auto sent = [&](const std::string& channel, int number) {
    int count = 0;
    for (const tyk::rovalo::api2::Call& call : scripted->calls()) {
      count += call.channel == channel && call.number == number ? 1 : 0;
    }
    return count;
  };
  {
    ProjectRun run(b.project(), diagram, util::XTime(0.001));
    ASSERT_TRUE(run.session()) << run.problems();
    ASSERT_TRUE(runUntil(run, [&] { return sent("DigitalOutput", 6) > 0 && sent("Relay", 1) > 0; }));
    diagram->getSDFGraph()->removeActor(dout);
    // Steps that may have fired the block before the removal reached the run are let pass.
    const float removed = run.global("steps").toFloat();
    ASSERT_TRUE(runUntil(run, [&] { return run.global("steps").toFloat() > removed + 3.0f; }));
    scripted->clearCalls();
    const float cleared = run.global("steps").toFloat();
    ASSERT_TRUE(runUntil(run, [&] { return run.global("steps").toFloat() > cleared + 20.0f; }));
    EXPECT_EQ(0, sent("DigitalOutput", 6));
    EXPECT_GT(sent("Relay", 1), 0);
    EXPECT_TRUE(run.end());
    EXPECT_EQ("", run.problems());
  }
  robot->disconnect();
  QCoreApplication::processEvents();
  robot.reset();
  scripted->unregister();
}

// The Camera and Laser Rangefinder blocks switch their devices on and hand on frames and scans;
// the Info block shows the scan's parameters and the Analysis block finds the wall on the right.
TEST_F(RovaloBlocksEndToEndTest, CameraAndScannerBlocksHandOnFramesAndScans) {
  connect();
  const ActorPtr camera = unit("Camera", "camera", 0);
  const ActorPtr scanner = unit("Laser Rangefinder", "scanner", 0);
  const ActorPtr info = unit("Laser Rangefinder Info", "info", 0);
  const ActorPtr analysis = unit("Laser Rangefinder Analysis", "left wall");
  b.connect(scanner, "scan", analysis, "rangedata");
  b.preset(analysis, "angle", Variant(-90.0f));
  b.preset(analysis, "opening_angle", Variant(10.0f));

  ProjectRun run(b.project(), diagram, util::XTime(0.001));
  ASSERT_TRUE(run.session()) << run.problems();
  ASSERT_TRUE(runUntil(run, [&] { return !value(run, camera, "image").toImage().isNull(); }));
  EXPECT_GT(value(run, camera, "image").toImage().info().width, 0u);
  // The info block writes its outputs one after the other while the test reads.
  ASSERT_TRUE(runUntil(run, [&] {
    return value(run, info, "num_ranges").toInt() > 0 && !value(run, info, "frame_id").toString().empty() &&
           value(run, info, "angle_min").toFloat() != 0.0f && value(run, info, "range_max").toFloat() > 0.0f;
  }));
  EXPECT_EQ(720, value(run, info, "num_ranges").toInt());
  EXPECT_EQ("laser", value(run, info, "frame_id").toString());
  EXPECT_NEAR(-2.0943951f, value(run, info, "angle_min").toFloat(), 1e-6f);
  EXPECT_EQ(5.6f, value(run, info, "range_max").toFloat());
  ASSERT_TRUE(runUntil(run, [&] { return value(run, analysis, "distance").toFloat() > 0.0f; }));
  // The robot stands 1.5 m from the wall on its right.
  EXPECT_NEAR(1.5f, value(run, analysis, "distance").toFloat(), 0.015f);
  EXPECT_TRUE(run.end());
  EXPECT_EQ("", run.problems());
}

// The gripper opens, an arm axis moves to its set-point, and a stored arm position selected by
// name is reached.
TEST_F(RovaloBlocksEndToEndTest, ToolBlocksCloseTheirLoops) {
  connect();
  const ActorPtr gripper = unit("Gripper", "gripper");
  b.preset(gripper, "open", Variant(true));
  const ActorPtr writer = unit("Arm Axis Writer", "axis 1", 1);
  b.preset(writer, "position_set_point", Variant(40.0f));
  b.preset(writer, "speed_set_point", Variant(90.0f));
  const ActorPtr reader = unit("Arm Axis Reader", "axis 1 reading", 1);
  const ActorPtr count = unit("Arm Axes Count", "axes");
  {
    ProjectRun run(b.project(), diagram, util::XTime(0.001));
    ASSERT_TRUE(run.session()) << run.problems();
    EXPECT_TRUE(runUntil(run, [&] { return value(run, gripper, "opened").toBool(); }));
    EXPECT_TRUE(runUntil(run, [&] {
      return std::fabs(value(run, reader, "currentPosition").toFloat() - 40.0f) < 0.01f;
    })) << value(run, reader, "currentPosition").toFloat();
    EXPECT_EQ(3, value(run, count, "num_axes").toInt());
    EXPECT_TRUE(run.end());
    EXPECT_EQ("", run.problems());
  }

  // A stored position, selected by its name, drives the arm there.
  robot->getConfigVar("num_pos")->write(Variant(1));
  robot->getConfigVar("pos0_name")->write(Variant(std::string("wave")));
  tyk::core::Vector<float> wave;
  wave.resize(6, 0.0f);
  wave[0] = -20.0f;
  wave[1] = 60.0f;
  wave[2] = 10.0f;
  wave[3] = 60.0f;
  wave[4] = 30.0f;
  wave[5] = 60.0f;
  robot->getConfigVar("pos0")->write(Variant(wave));
  diagram = b.diagram("Select");
  const ActorPtr selector = unit("Arm Position Selector", "selector");
  b.preset(selector, "name", Variant(std::string("wave")));
  ProjectRun run(b.project(), diagram, util::XTime(0.001));
  ASSERT_TRUE(run.session()) << run.problems();
  EXPECT_TRUE(runUntil(run, [&] { return value(run, selector, "position_reached").toBool(); }));
  EXPECT_FALSE(value(run, selector, "limits_breached").toBool());
  EXPECT_EQ(0, input(run, "num_axes_found").toInt() - 3);
  EXPECT_TRUE(run.end());
  EXPECT_EQ("", run.problems());
}

// The ceiling sensor's readings from a scripted robot: after a set, 500 mm driven along the
// robot's heading move the reported pose 500 mm along the user frame's "originPhi".
TEST_F(RovaloBlocksEndToEndTest, NorthstarReportsPosesInTheUsersFrame) {
  using tyk::rovalo::api2::Event;
  const auto scripted = tyk::rovalo::api2::ScriptedRobot::create("northstar");
  connect("script:northstar");
  const ActorPtr northstar = unit("Northstar", "northstar");
  b.preset(northstar, "originX", Variant(100.0f));
  b.preset(northstar, "originY", Variant(-50.0f));
  b.preset(northstar, "originPhi", Variant(90.0f));
  const auto reading = [&](unsigned int sequence, double x, double y, double theta) {
    scripted->queue(
        Event::make("NorthStar", "readingsEvent", {double(sequence), 1, 2, x, y, theta, 500, 400}));
  };
  {
    ProjectRun run(b.project(), diagram, util::XTime(0.001));
    ASSERT_TRUE(run.session()) << run.problems();
    ASSERT_TRUE(run.session()->write(northstar->getInConnector("set"), Variant(true)));
    reading(1, 2000.0, 3000.0, 1.0);
    // The frame is taken from this reading once the block has seen it, in the steps after.
    const auto sequence = [&] { return run.value(northstar->getStateVariable("sequenceNo")).toInt(); };
    ASSERT_TRUE(runUntil(run, [&] { return sequence() == 1; }));
    const float seen = run.global("steps").toFloat();
    ASSERT_TRUE(runUntil(run, [&] { return run.global("steps").toFloat() > seen + 2.0f; }));
    EXPECT_NEAR(100.0f, output(run, northstar, "x"), 0.01f);
    EXPECT_NEAR(-50.0f, output(run, northstar, "y"), 0.01f);
    EXPECT_NEAR(90.0f, output(run, northstar, "phi"), 1e-3f);
    ASSERT_TRUE(run.session()->write(northstar->getInConnector("set"), Variant(false)));
    const float steps = run.global("steps").toFloat();
    ASSERT_TRUE(runUntil(run, [&] { return run.global("steps").toFloat() > steps + 2.0f; }));
    reading(2, 2000.0 + 500.0 * std::cos(1.0), 3000.0 + 500.0 * std::sin(1.0), 1.0);
    EXPECT_TRUE(runUntil(run, [&] { return std::fabs(output(run, northstar, "y") - 450.0f) < 0.05f; }))
        << output(run, northstar, "y");
    EXPECT_NEAR(100.0f, output(run, northstar, "x"), 0.05f);
    EXPECT_NEAR(90.0f, output(run, northstar, "phi"), 1e-3f);
    EXPECT_EQ(2, run.value(northstar->getOutConnector("spots")).toInt());
    EXPECT_TRUE(run.end());
    EXPECT_EQ("", run.problems());
  }
  robot->disconnect();
  QCoreApplication::processEvents();
  robot.reset();
  scripted->unregister();
}

// The same on the simulated robot, whose ceiling sensor reports its true pose: after a set, the
// distance driven along the robot's heading (as the odometry counts it) appears along "originPhi".
TEST_F(RovaloBlocksEndToEndTest, NorthstarOnTheSimulatedRobotFollowsItsDrive) {
  connect();
  const ActorPtr northstar = unit("Northstar", "northstar");
  b.preset(northstar, "originX", Variant(100.0f));
  b.preset(northstar, "originY", Variant(-50.0f));
  b.preset(northstar, "originPhi", Variant(90.0f));
  const ActorPtr omnidrive = unit("Omnidrive", "omnidrive");
  b.preset(omnidrive, "type", Variant(2));
  for (int m = 0; m < 3; ++m) {
    const ActorPtr motor = unit("Motor", "motor " + std::to_string(m), m);
    b.connect(omnidrive, "m" + std::to_string(m + 1), motor, "setvel");
  }
  const ActorPtr odometry = unit("Odometry", "odometry");

  ProjectRun run(b.project(), diagram, util::XTime(0.001));
  ASSERT_TRUE(run.session()) << run.problems();
  const auto sequence = [&] { return run.value(northstar->getStateVariable("sequenceNo")).toInt(); };
  const auto afterReadings = [&](int readings) {
    const int from = sequence();
    return runUntil(run, [&] { return sequence() >= from + readings; });
  };
  ASSERT_TRUE(run.session()->write(northstar->getInConnector("set"), Variant(true)));
  ASSERT_TRUE(afterReadings(2));
  ASSERT_TRUE(run.session()->write(northstar->getInConnector("set"), Variant(false)));
  ASSERT_TRUE(afterReadings(2));
  EXPECT_NEAR(100.0f, output(run, northstar, "x"), 0.5f);
  EXPECT_NEAR(-50.0f, output(run, northstar, "y"), 0.5f);
  EXPECT_NEAR(90.0f, output(run, northstar, "phi"), 0.1f);
  const float startX = output(run, odometry, "x");

  ASSERT_TRUE(run.session()->write(omnidrive->getInConnector("vx"), Variant(200.0f)));
  ASSERT_TRUE(runUntil(run, [&] { return output(run, odometry, "x") - startX >= 500.0f; }));
  ASSERT_TRUE(run.session()->write(omnidrive->getInConnector("vx"), Variant(0.0f)));
  // Stopped: the odometry no longer changes over a few readings of the ceiling sensor.
  float last = output(run, odometry, "x");
  for (int settled = 0; settled < 3;) {
    ASSERT_TRUE(afterReadings(1));
    const float now = output(run, odometry, "x");
    settled = now == last ? settled + 1 : 0;
    last = now;
  }
  ASSERT_TRUE(afterReadings(2));
  const float driven = last - startX;
  EXPECT_GT(driven, 500.0f);
  EXPECT_NEAR(100.0f, output(run, northstar, "x"), 1.0f);
  EXPECT_NEAR(-50.0f + driven, output(run, northstar, "y"), 1.0f) << "driven " << driven << " mm";
  EXPECT_NEAR(90.0f, output(run, northstar, "phi"), 0.1f);
  EXPECT_EQ(2, run.value(northstar->getOutConnector("spots")).toInt());
  EXPECT_TRUE(run.end());
  EXPECT_EQ("", run.problems());
}

struct PathCase {
  const char* name;
  std::vector<tyk::navigation::Pose> path;
  /// The heading in which the robot arrives at the path's end, degrees.
  float heading;
};

class PathDriverOnTheRobotTest : public RovaloBlocksEndToEndTest,
                                 public ::testing::WithParamInterface<PathCase> {};

// A Path Driver block with its own default curves and couplings drives the robot (its pose from the
// Odometry block, its set-points to a Drive System block) to the end of a path, where it stops.
TEST_P(PathDriverOnTheRobotTest, StopsAtThePathsEnd) {
  connect();
  const ActorPtr odometry = unit("Odometry", "odometry");
  const ActorPtr drive = unit("Drive System", "drive");
  const ActorPtr pose = b.block(diagram, "TYK GmbH Pose Composer", "pose");
  for (const char* name : {"x", "y", "phi"}) {
    b.connect(odometry, name, pose, name);
  }
  const ActorPtr driver = b.block(diagram, "TYK GmbH Path Driver", "driver");
  tyk::navigation::Path path;
  for (const tyk::navigation::Pose& p : GetParam().path) {
    path.append(p);
  }
  b.preset(driver, "path", Variant(path));
  // The coupling ramps run on the wall clock, the lock-step robot on the steps: without ramps the
  // run does not depend on how fast the steps come.
  b.preset(driver, "v_cc_raisetime", Variant(0.0f));
  b.preset(driver, "omega_cc_raisetime", Variant(0.0f));
  b.connect(pose, "pose", driver, "actual_pose");
  b.connect(driver, "velocity", drive, "vx_set");
  b.connect(driver, "omega", drive, "omega_set");

  ProjectRun run(b.project(), diagram, util::XTime(0.002));
  ASSERT_TRUE(run.session()) << run.problems();
  // 8 s of the robot's time at the most.
  ASSERT_TRUE(waitFor(
      [&] {
        return run.value(driver->getOutConnector("position_reached")).toBool() ||
               run.global("steps").toFloat() >= 800.0f;
      },
      60));
  const float steps = run.global("steps").toFloat();
  ASSERT_TRUE(waitFor([&] { return run.global("steps").toFloat() >= steps + 50.0f; }));
  const tyk::navigation::Pose& end = GetParam().path.back();
  const float x = output(run, odometry, "x");
  const float y = output(run, odometry, "y");
  const float phi = output(run, odometry, "phi");
  EXPECT_TRUE(run.value(driver->getOutConnector("position_reached")).toBool())
      << "after " << steps << " steps at (" << x << ", " << y << ") heading " << phi;
  EXPECT_LT(std::hypot(x - end.x(), y - end.y()), 10.0f) << "(" << x << ", " << y << ")";
  EXPECT_LT(std::fabs(std::remainder(phi - GetParam().heading, 360.0f)), 15.0f) << phi;
  EXPECT_NEAR(0.0f, output(run, drive, "vx"), 1.0f) << "at rest";
  EXPECT_NEAR(0.0, run.value(drive->getOutConnector("omega")).toDouble(), 0.5);
  EXPECT_TRUE(run.end());
  EXPECT_EQ("", run.problems());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathDriverOnTheRobotTest,
    ::testing::Values(
        PathCase{"LeftCorner", {tyk::navigation::Pose(500, 0, 0), tyk::navigation::Pose(500, 500, 0)}, 90.0f},
        PathCase{"StraightAhead", {tyk::navigation::Pose(600, 0, 0)}, 0.0f},
        PathCase{"RightCorner", {tyk::navigation::Pose(400, 0, 0), tyk::navigation::Pose(400, -300, 0)}, -90.0f}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// A channel number the robot's names cannot hold refuses the unit when the run builds its
// sessions: the run does not start, and the problem names the type and the number.
TEST_F(RovaloBlocksEndToEndTest, AChannelBeyondTheRobotsRefusesTheRun) {
  unit("ADC", "adc 12", 12);
  ProjectRun run(b.project(), diagram, util::XTime(0.001));
  EXPECT_TRUE(run.waitForEnd() || !run.session());
  const std::string problems = run.problems();
  EXPECT_NE(std::string::npos, problems.find("TYK GmbH Rovalo ADC")) << problems;
  EXPECT_NE(std::string::npos, problems.find("12")) << problems;
  EXPECT_TRUE(run.end());
  EXPECT_EQ(0.0f, run.global("steps").toFloat()) << "no step ran";
}

} // namespace
