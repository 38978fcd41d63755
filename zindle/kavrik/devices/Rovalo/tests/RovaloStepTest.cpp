/*
 * Checks which robot calls the device makes for given outputs, counters and configuration, by
 * comparing the text lines the scripted robot records. SetUp connects and starts the device and
 * empties the record; a test then sets variables, runs steps and takes the lines. Taking them with
 * lines() also empties the record, so a comparison covers only what happened since the last one.
 * Counters such as numDout3 have to be set inside the step's callback, after read() has cleared
 * them, while outputs that read() leaves alone may be set beforehand.
 */
#include <QVector>

#include "RovaloFixture.h"
#include "tyk/core/Vector.h"

namespace rovalotest {
namespace {

typedef std::vector<std::string> Lines;

class RovaloStepTest : public RovaloFixture {
protected:
  void SetUp() override {
    RovaloFixture::SetUp();
    connect();
    device->start();
    // Drops the lines from connecting and starting, so that a test's first lines() holds just its
    // own calls.
    lines();
  }
  /// The calls of one step, without those sent in every step whatever blocks do.
  Lines stepLines(const std::function<void()>& blocks = {}) {
    step(blocks);
    Lines out;
    for (const std::string& line : lines()) {
      // The lengths 10, 10 and 9 are those of the prefixes themselves; a longer one would take in
      // characters past the prefix and never match. Of PowerOutput just the zero is dropped, so a
      // value such as 4.5 still shows.
      if (line.compare(0, 10, "NorthStar:") != 0 && line.compare(0, 10, "Grappler::") != 0 &&
          line.compare(0, 9, "KyraArm::") != 0 && line != "PowerOutput::setValue 0") {
        out.push_back(line);
      }
    }
    return out;
  }
};

TEST_F(RovaloStepTest, NothingIsSentBeforeTheConnection) {
  // SetUp has already connected its device, so a fresh one is loaded whose connection attempt gets
  // no answer.
  device.reset();
  device = library().load("TYK GmbH Rovalo", delegate);
  // The attempt is open, so the library would pass calls on.
  robot->addOutcome(ScriptedRobot::Outcome::Silence);
  device->open();
  robot->clearCalls();
  device->start();
  step([&] { setOutput("motor0_setVelocity", Variant(100.0f)); });
  EXPECT_TRUE(lines().empty());
}

TEST_F(RovaloStepTest, ReadClearsCountersAndSetPoints) {
  setState("numDout3", Variant(4));
  setOutput("motor1_setVelocity", Variant(50.0f));
  setOutput("poweroutput_setValue", Variant(3.0f));
  device->read();
  for (const char* counter : {"numDout0", "numDout3", "numDoutArray", "numRelay1", "numGrippers",
                              "numDriveSystems", "numMotorDebug"}) {
    // The type is checked besides the value because toInt() would also turn an unsigned or float
    // zero into 0.
    EXPECT_EQ(typeid(int), state(counter).type()) << counter;
    EXPECT_EQ(0, state(counter).toInt()) << counter;
  }
  EXPECT_EQ(0, output("motor1_setVelocity").toInt());
  EXPECT_EQ(0, output("poweroutput_setValue").toInt());
}

TEST_F(RovaloStepTest, ZerosFollowMovingForNineStepsThenNothing) {
  // One moving step, with motor 1 left out and sent as 0, comes before the zero steps that are
  // counted below.
  EXPECT_EQ(Lines({"MotorArray::setSpeedSetPoints 100 0 -100"}), stepLines([&] {
              setOutput("motor0_setVelocity", Variant(100.0f));
              setOutput("motor2_setVelocity", Variant(-100.0f));
            }));
  // Steps 1 to 9 still send zeros and steps 10 to 12 send nothing; three silent steps show that
  // the zeros do not come back.
  for (int i = 1; i <= 12; ++i) {
    const Lines sent = stepLines();
    if (i <= 9) {
      EXPECT_EQ(Lines({"MotorArray::setSpeedSetPoints 0 0 0"}), sent) << "step " << i;
    } else {
      EXPECT_EQ(Lines(), sent) << "step " << i;
    }
  }
  // A braked motor sends 0 and counts as still.
  setOutput("motor1_brake", Variant(true));
  EXPECT_EQ(Lines(), stepLines([&] { setOutput("motor1_setVelocity", Variant(30.0f)); }));
  // The brake outlasts the step, as read() does not clear it. Motor 2's 5 makes the line go out,
  // with motor 1's 30 replaced by 0.
  EXPECT_EQ(Lines({"MotorArray::setSpeedSetPoints 0 0 5"}), stepLines([&] {
              setOutput("motor1_setVelocity", Variant(30.0f));
              setOutput("motor2_setVelocity", Variant(5.0f));
            }));
}

TEST_F(RovaloStepTest, TheDriveSystemChoosesTheSetPoints) {
  setOutput("vx_set", Variant(0.1f));
  setOutput("vy_set", Variant(0.0f));
  setOutput("omega_set", Variant(0.5f));
  // 0.1f prints as 0.100000001, the float's value at nine significant digits. The counted drive
  // displaces the motors, so motor 0's 7 appears nowhere.
  EXPECT_EQ(Lines({"OmniDrive::setVelocity 0.100000001 0 0.5"}), stepLines([&] {
              setState("numDriveSystems", Variant(1));
              setOutput("motor0_setVelocity", Variant(7.0f));
            }));
  setConfig("disableDriveSystem", Variant(true));
  // Counting the disabled drive still displaces the motor set-points: falling back to them would
  // give 7 0 0.
  EXPECT_EQ(Lines({"MotorArray::setSpeedSetPoints 0 0 0"}), stepLines([&] {
              setState("numDriveSystems", Variant(1));
              setOutput("motor0_setVelocity", Variant(7.0f));
            }))
      << "a disabled drive sends zeros";
}

TEST_F(RovaloStepTest, OutputsGoOnlyWhereABlockCounted) {
  setOutput("dout3", Variant(5u));
  // A value without its counter stays unsent: dout4 is 1, but numDout4 is not set in the step.
  setOutput("dout4", Variant(1u));
  // 0xA5 is 10100101 in binary, one value for each of the eight outputs in the expected line.
  setOutput("doutArray", Variant(std::uint32_t(0xA5)));
  setOutput("relay1", Variant(0u));
  const Lines sent = stepLines([&] {
    setState("numDout3", Variant(1));
    setState("numDoutArray", Variant(1));
    setState("numRelay1", Variant(2));
  });
  // dout3's 5 goes out as 1, on, and not as a number. Relay 1 is counted twice and still sent
  // once. The motor zeros lead because this is the first step after the start, when resting motors
  // are still sent zeros.
  EXPECT_EQ(Lines({"MotorArray::setSpeedSetPoints 0 0 0", "DigitalOutput[3]::setValue 1",
                   "DigitalOutputArray::setValues 1 0 1 0 0 1 0 1", "Relay[1]::setValue 0"}),
            sent);
}

TEST_F(RovaloStepTest, GripperOrPowerOutputShutdownOdometryAndDebug) {
  setOutput("gripper_open", Variant(true));
  setOutput("odometry_set", Variant(true));
  setOutput("odometry_set_x", Variant(1.5f));
  setOutput("odometry_set_y", Variant(-2.0f));
  setOutput("odometry_set_phi", Variant(0.25f));
  setOutput("shutdown", Variant(true));
  // Uses step() and not stepLines(), whose filter would hide the PowerOutput and NorthStar lines
  // checked here.
  step([&] {
    setState("numGrippers", Variant(1));
    setState("numMotorDebug", Variant(1));
    setState("motor_debug_motor_set", Variant(2));
  });
  const Lines sent = lines();
  const auto has = [&](const std::string& line) {
    return std::find(sent.begin(), sent.end(), line) != sent.end();
  };
  EXPECT_TRUE(has("ElectricalGripper::open"));
  EXPECT_FALSE(has("PowerOutput::setValue 0")) << "the gripper and the power output never share a step";
  EXPECT_TRUE(has("Shutdown::shutdown"));
  EXPECT_TRUE(has("Odometry::set 1.5 -2 0.25 1"));
  EXPECT_TRUE(has("MotorDebug::startDebug 2"));
  EXPECT_TRUE(has("NorthStar::setRoomId 0"));
  // The device takes the flag back after sending the pose, so the next step does not set the
  // odometry again.
  EXPECT_FALSE(output("odometry_set").toBool());

  // read() clears numGrippers and this step counts no gripper, so the power output gets its turn.
  step([&] { setOutput("poweroutput_setValue", Variant(4.5f)); });
  const Lines next = lines();
  EXPECT_EQ(0, std::count(next.begin(), next.end(), "Odometry::set 1.5 -2 0.25 1")) << "set once";
  EXPECT_EQ(1, std::count(next.begin(), next.end(), "PowerOutput::setValue 4.5"));
  EXPECT_EQ(1, std::count(next.begin(), next.end(), "NorthStar::setCeilingCal 0")) << "sent every step";
}

TEST_F(RovaloStepTest, ServoArmFromOutputsOrStoredPositions) {
  setOutput("select_pos", Variant(-1));
  setOutput("axis0_setpos", Variant(10.0f));
  setOutput("axis8_setspeed", Variant(3.0f));
  step();
  Lines sent = lines();
  // The line holds nine positions and then nine speeds: axis 0's position 10 comes first and axis
  // 8's speed 3 is the eighteenth value.
  EXPECT_EQ(1,
            std::count(sent.begin(), sent.end(), "Grappler::setAxes 10 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 3"));

  setConfig("num_pos", Variant(2));
  // Stored values come in pairs of position and speed: 1, 2, 3, 4 give axis 0 position 1 at speed
  // 2 and axis 1 position 3 at speed 4. The remaining axes get zeros.
  const std::vector<float> pos1{1, 2, 3, 4};
  setConfig("pos1", Variant(tyk::core::Vector<float>(pos1.begin(), pos1.end())));
  setOutput("select_pos", Variant(1));
  step();
  sent = lines();
  EXPECT_EQ(1, std::count(sent.begin(), sent.end(), "Grappler::setAxes 1 3 0 0 0 0 0 0 0 2 4 0 0 0 0 0 0 0"));
  // With num_pos 2 the stored positions are 0 and 1, so index 2 sends zeros for all axes.
  setOutput("select_pos", Variant(2));
  step();
  sent = lines();
  EXPECT_EQ(1, std::count(sent.begin(), sent.end(), "Grappler::setAxes 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"));

  // 21 values: the first nine pairs go, one warning however often it is sent.
  std::vector<float> many;
  // Ten pairs and a single value. Values 0 to 17 fill the nine axes, evens as positions and odds
  // as speeds; 18, 19 and 20 are dropped.
  for (int i = 0; i < 21; ++i) {
    many.push_back(float(i));
  }
  setConfig("pos0", Variant(tyk::core::Vector<float>(many.begin(), many.end())));
  setOutput("select_pos", Variant(0));
  step();
  step();
  sent = lines();
  // Two steps, two lines: the selected position is sent again in each step.
  EXPECT_EQ(2, std::count(sent.begin(), sent.end(),
                          "Grappler::setAxes 0 2 4 6 8 10 12 14 16 1 3 5 7 9 11 13 15 17"));
}

TEST_F(RovaloStepTest, BionicArmSendsWhatBlocksWroteAnew) {
  device->stop();
  device->start();
  for (int i = 0; i < 8; ++i) {
    setOutput("kyra_b" + std::to_string(i), Variant(float(i)));
  }
  setOutput("kyra_compressors", Variant(true));
  setOutput("kyra_water_drain_valve", Variant(false));
  setOutput("kyra_gripper_valve1", Variant(false));
  setOutput("kyra_gripper_valve2", Variant(true));
  // Drops what stop() and start() sent, so the counts below concern the step alone.
  lines();
  step();
  Lines sent = lines();
  EXPECT_EQ(1, std::count(sent.begin(), sent.end(), "KyraArm::setPressures 0 1 2 3 4 5 6 7"));
  EXPECT_EQ(1, std::count(sent.begin(), sent.end(), "KyraArm::setCompressorsEnabled 1"));
  EXPECT_EQ(1, std::count(sent.begin(), sent.end(), "KyraArm::setGripperValve2 1"));
  // Nothing is written in this step, so no KyraArm call goes out, although the outputs were set
  // before.
  step();
  sent = lines();
  EXPECT_EQ(0, std::count_if(sent.begin(), sent.end(),
                             [](const std::string& l) { return l.find("KyraArm") == 0; }));
  // Writing counts, not changing: b2 already was 2, and one written pressure sends all eight.
  step([&] { setOutput("kyra_b2", Variant(2.0f)); });
  sent = lines();
  EXPECT_EQ(1, std::count(sent.begin(), sent.end(), "KyraArm::setPressures 0 1 2 3 4 5 6 7"))
      << "the same number, written again";
}

// The servo arm gets nothing at the stop: it goes on to its last set-points.
TEST_F(RovaloStepTest, StopLeavesEverythingAtRestAndSwitchedOff) {
  // Ends the run begun in SetUp, so that the counters set below are there for the next start().
  device->stop();
  lines();
  setState("numCameras1", Variant(1u));
  setState("numLaserRangeFinders0", Variant(1u));
  device->start();
  EXPECT_EQ(Lines({"Camera[1]::setCameraNumber 1", "LaserRangeFinder[0]::setLaserRangeFinderNumber 0"}),
            lines());
  device->stop();
  // The number -1 switches a camera or scanner off. The comparison is exact, so the order of the
  // calls is part of the expectation, and just the camera and scanner used in this run are named.
  EXPECT_EQ(Lines({"MotorArray::setSpeedSetPoints 0 0 0", "PowerOutput::setValue 0",
                   "Camera[1]::setCameraNumber -1", "LaserRangeFinder[0]::setLaserRangeFinderNumber -1",
                   "KyraArm::setPressures 0 0 0 0 0 0 0 0", "KyraArm::setCompressorsEnabled 0",
                   "KyraArm::setWaterDrainValve 0", "KyraArm::setGripperValve1 0",
                   "KyraArm::setGripperValve2 0"}),
            lines());
}

TEST_F(RovaloStepTest, ADeviceDroppedDuringARunLeavesTheRobotAtRest) {
  step([&] { setOutput("motor0_setVelocity", Variant(100.0f)); });
  lines();
  // No stop() comes before this: dropping the device must by itself zero the motors and the power
  // output and close the connection.
  device.reset();
  EXPECT_EQ(Lines({"MotorArray::setSpeedSetPoints 0 0 0", "PowerOutput::setValue 0"}), lines());
  EXPECT_FALSE(robot->isOpen());
}

TEST_F(RovaloStepTest, CameraResolutionIsAskedUntilTheRobotReportsIt) {
  device->stop();
  setState("numCameras0", Variant(1u));
  device->start();
  lines();
  const std::vector<unsigned int> three{640, 480, 1};
  setConfig("camera0_resolution", Variant(tyk::core::Vector<unsigned int>(three.begin(), three.end())));
  step();
  Lines sent = lines();
  EXPECT_EQ(0, std::count(sent.begin(), sent.end(), "Camera[0]::setFormat 640 480 mjpg"))
      << "three values: unchanged";
  EXPECT_EQ(0, std::count(sent.begin(), sent.end(), "Camera[0]::setFormat 320 240 mjpg"))
      << "the defaults are what the robot is taken to have";
  const std::vector<unsigned int> size{640, 480};
  setConfig("camera0_resolution", Variant(tyk::core::Vector<unsigned int>(size.begin(), size.end())));
  step();
  // The request goes out once in each step while no report has come, hence 2 after two steps.
  step();
  sent = lines();
  EXPECT_EQ(2, std::count(sent.begin(), sent.end(), "Camera[0]::setFormat 640 480 mjpg"));
  // The robot's report of 640 by 480 in mjpg for camera 0 matches the request and ends the asking.
  robot->queue(Event::make("Camera", "settingsChangedEvent", {640, 480}, "mjpg", 0));
  step();
  sent = lines();
  EXPECT_EQ(
      0, std::count_if(sent.begin(), sent.end(), [](const std::string& l) { return l.find("Camera") == 0; }));
}

} // namespace
} // namespace rovalotest
