// The drive blocks: a motor directly, the robot's own drive controller, the omnidirectional
// kinematics both ways, the odometry pose and the motor controller trace.
#include <cmath>
#include <string>

#include <QVector>
#include <gtest/gtest.h>

#include "DriveSystem.h"
#include "FloatMatch.h"
#include "Motor.h"
#include "MotorDebug.h"
#include "Odometry.h"
#include "Omnidrive.h"
#include "OmnidriveInverse.h"
#include "RobotBlock.h"
#include "TableCheck.h"
#include "tyk/rovalo/api2/MotorDebugData.h"

namespace {

using blocktest::ReferenceTable;
using blocktest::sameValue;
using namespace kavrik::units::rovalo;
using rovalotest::HostStub;
using rovalotest::RobotBlock;
using tyk::core::variant::Variant;
using tyk::rovalo::api2::MotorDebugData;

// Address 1 makes the block use the device values whose names begin with motor1_. The first step
// writes all three readings; the second, with the same inputs, writes none, because an output is
// written when its value changes.
TEST(MotorTest, DrivesItsMotorAndReportsItsReadingsOnChange) {
  RobotBlock motor = RobotBlock::of<Motor>({{"address", Variant(1)}});
  motor.input("motor1_position", Variant(123)).input("motor1_velocity", Variant(40.0f));
  motor.input("motor1_current", Variant(0.5f)).start();
  motor.set("setvel", Variant(500.0f)).step();
  EXPECT_EQ(500.0f, motor.deviceOutput("motor1_setVelocity").get<float>());
  EXPECT_EQ(false, motor.deviceOutput("motor1_brake").get<bool>());
  EXPECT_EQ(false, motor.deviceOutput("motor1_resetPosition").get<bool>());
  // The comparison covers the order too: velocity, then position, then current. A block that
  // writes the same outputs in another order fails here.
  EXPECT_EQ((std::vector<std::string>{"actualvel", "actualpos", "current"}), motor.written());
  EXPECT_EQ(123.0f, motor.output<float>("actualpos"));
  motor.step();
  EXPECT_TRUE(motor.written().empty());

  // The brake sets the set-point to 0 whatever "setvel" asks.
  motor.set("brake", Variant(true)).step();
  // "setvel" still holds 500 from the first step, so the 0 comes from the brake alone.
  EXPECT_EQ(0.0f, motor.deviceOutput("motor1_setVelocity").get<float>());
  EXPECT_EQ(true, motor.deviceOutput("motor1_brake").get<bool>());
}

TEST(MotorTest, ResettingThePositionReportsZeroWithoutReadingIt) {
  RobotBlock motor = RobotBlock::of<Motor>({{"address", Variant(0)}});
  motor.input("motor0_position", Variant(7.0f)).start().step();
  EXPECT_EQ(7.0f, motor.output<float>("actualpos"));
  // A NaN position would be written in every step if it were read.
  motor.input("motor0_position", Variant(std::nanf(""))).set("resetpos", Variant(true)).step();
  // The input holds NaN, so a 0 here can't have come from the device reading.
  EXPECT_EQ(0.0f, motor.output<float>("actualpos"));
  EXPECT_EQ(true, motor.deviceOutput("motor0_resetPosition").get<bool>());
  // "resetpos" is still held, and the reported 0 doesn't change, so this step has nothing to
  // write.
  motor.step();
  EXPECT_TRUE(motor.written().empty());
}

// The set-points are scaled on the way to the robot and the readings on the way back. vx_set 1000
// goes out as 1 and vy_set -250 as -0.25, while a reading of 0.2 comes back as 200.
TEST(DriveSystemTest, HandsTheVelocityToTheRobotWithItsOwnFactors) {
  RobotBlock drive = RobotBlock::of<DriveSystem>();
  drive.set("vx_set", Variant(1000.0f)).set("vy_set", Variant(-250.0f)).set("omega_set", Variant(100.0f));
  drive.input("vx_current", Variant(0.2f))
      .input("vy_current", Variant(-0.1f))
      .input("omega_current", Variant(1.0f));
  drive.step().step();
  // One block stepped twice leaves 2 here, so the value grows with the steps and isn't a number of
  // blocks.
  EXPECT_EQ(2u, drive.deviceState("numDriveSystems").get<unsigned int>());
  EXPECT_TRUE(sameValue(1.0f, drive.deviceOutput("vx_set").get<float>()));
  EXPECT_TRUE(sameValue(-0.25f, drive.deviceOutput("vy_set").get<float>()));
  bool isDouble = false;
  // 100 becomes 1.74, a factor of about 0.0174; pi / 180 would give 1.7453. On the way back, 1
  // becomes 57.296, so the two factors aren't exact inverses. The robot's value is a double,
  // whereas vx and vy are read as float.
  EXPECT_TRUE(sameValue(1.7399999999999998, drive.deviceOutput("omega_set").get<double>(&isDouble)));
  EXPECT_TRUE(isDouble);
  // The expected value is written as a float product so that it is rounded in float as well,
  // instead of being typed as a finished 200.
  EXPECT_TRUE(sameValue(1000.0f * 0.2f, drive.output<float>("vx")));
  EXPECT_TRUE(sameValue(1000.0f * -0.1f, drive.output<float>("vy")));
  EXPECT_TRUE(sameValue(57.296, drive.output<double>("omega")));
  // Both steps had the same inputs and the second still wrote all three outputs, unlike the motor
  // block, which writes on change.
  EXPECT_EQ((std::vector<std::string>{"vx", "vy", "omega"}), drive.written()) << "every step";
}

TEST(OmnidriveTest, MotorSpeedsOfTheDriveTypes) {
  const ReferenceTable table = ReferenceTable::reference("omnidrive.txt");
  // One block serves all rows, so "type" changes on a block that has already run, and a result
  // that depended on the row before would show up as a mismatch.
  RobotBlock drive = RobotBlock::of<Omnidrive>();
  for (std::size_t row = 0; row < table.rows(); ++row) {
    SCOPED_TRACE(table.where(row));
    drive.set("type", Variant(table.toInt(row, "type"))).set("vx", Variant(table.toFloat(row, "vx")));
    drive.set("vy", Variant(table.toFloat(row, "vy")))
        .set("omega", Variant(table.toFloat(row, "omega")))
        .step();
    for (const char* m : {"m1", "m2", "m3"}) {
      EXPECT_TRUE(sameValue(table.toFloat(row, m), drive.output<float>(m))) << m;
    }
  }
}

TEST(OmnidriveTest, SidewaysOnTheSmallDrive) {
  // k is 960 / 0.25133, about 3819.7. The long constant is the float value of 2 pi widened to
  // double, and 0.04f is widened in the same way; shorter or more exact constants could change the
  // last digit, which the EXPECT_EQ below would notice.
  const double k = 60.0 * 16.0 / (6.2831854820251465 * static_cast<double>(0.04f));
  RobotBlock drive = RobotBlock::of<Omnidrive>();
  drive.set("type", Variant(2)).step();
  for (const char* m : {"m1", "m2", "m3"}) {
    EXPECT_EQ(0.0f, drive.output<float>(m));
  }
  drive.set("vy", Variant(1000.0f)).step();
  // Driving sideways, m2 takes the whole speed, about -3819.7, and m1 and m3 take half of it with
  // the other sign, about 1909.9 each, so the three add up to 0.
  EXPECT_EQ(static_cast<float>(-k), drive.output<float>("m2"));
  EXPECT_EQ(static_cast<float>(0.5 * k), drive.output<float>("m1"));
  EXPECT_EQ(static_cast<float>(0.5 * k), drive.output<float>("m3"));
}

TEST(OmnidriveTest, TheInverseGivesTheVelocityBack) {
  RobotBlock forward = RobotBlock::of<Omnidrive>();
  RobotBlock inverse = RobotBlock::of<OmnidriveInverse>();
  struct Case {
    int type;
    float vx, vy, omega;
  };
  // The cases cover a single axis, all three axes at once and pure turning, spread over the types
  // 2, 0 and 5.
  for (const Case& c : {Case{2, 200.0f, 0.0f, 0.0f}, Case{2, -150.0f, 75.5f, 30.0f},
                        Case{0, 100.0f, -200.0f, -45.0f}, Case{5, 0.0f, 0.0f, 90.0f}}) {
    forward.set("type", Variant(c.type)).set("vx", Variant(c.vx)).set("vy", Variant(c.vy));
    forward.set("omega", Variant(c.omega)).step();
    // Both blocks need the same type, since the inverse undoes the mixing of one drive type.
    inverse.set("type", Variant(c.type));
    for (const char* m : {"m1", "m2", "m3"}) {
      inverse.set(m, forward.output(m));
    }
    inverse.step();
    // The values pass through two conversions with float motor speeds between them, hence a
    // tolerance instead of equality.
    EXPECT_NEAR(c.vx, inverse.output<float>("vx"), 1e-3f) << c.type;
    EXPECT_NEAR(c.vy, inverse.output<float>("vy"), 1e-3f) << c.type;
    EXPECT_NEAR(c.omega, inverse.output<float>("omega"), 1e-3f) << c.type;
  }
}

TEST(OdometryTest, ReportsThePoseInMillimetresAndDegreesOnChange) {
  RobotBlock odometry = RobotBlock::of<Odometry>();
  odometry.input("odometry_x", Variant(1.5))
      .input("odometry_y", Variant(0.0))
      .input("odometry_phi", Variant(0.5));
  odometry.start().step();
  EXPECT_EQ((std::vector<std::string>{"x", "phi"}), odometry.written()) << "y stays at the neutral 0";
  EXPECT_TRUE(sameValue(1000.0f * 1.5f, odometry.output<float>("x")));
  // 0.5 rad gives 90 / 3.1415927, about 28.65 degrees, computed in float like the expected x of
  // 1500.
  EXPECT_TRUE(sameValue((180.0f * 0.5f) / 3.1415927f, odometry.output<float>("phi")));
  odometry.step();
  EXPECT_TRUE(odometry.written().empty());
}

TEST(OdometryTest, SetHeldForTwoStepsSetsThePoseOnce) {
  RobotBlock odometry = RobotBlock::of<Odometry>();
  odometry.input("odometry_x", Variant(0.0)).start();
  odometry.set("x_in", Variant(1000.0f)).set("y_in", Variant(-500.0f)).set("phi_in", Variant(90.0f));
  // The robot gets metres: 1000 goes out as 1.0 and -500 as -0.5. The outputs show the new pose in
  // this same step, although the input odometry_x was given as 0.
  odometry.set("set", Variant(true)).step();
  EXPECT_TRUE(
      sameValue(static_cast<float>(0.001 * 1000.0), odometry.deviceOutput("odometry_set_x").get<float>()));
  EXPECT_TRUE(
      sameValue(static_cast<float>(0.001 * -500.0), odometry.deviceOutput("odometry_set_y").get<float>()));
  EXPECT_EQ(true, odometry.deviceOutput("odometry_set").get<bool>());
  EXPECT_NEAR(1000.0f, odometry.output<float>("x"), 1e-3f);
  EXPECT_NEAR(-500.0f, odometry.output<float>("y"), 1e-3f);
  // The angle is compared with a tolerance because degrees and radians don't convert into each
  // other without rounding.
  EXPECT_NEAR(90.0f, odometry.output<float>("phi"), 1e-4f);
  odometry.step();
  // "set" is still true in the second step and the count stays at 1, so the block acts on the
  // change from false to true and not on the level.
  EXPECT_EQ(1, odometry.device().writes(HostStub::Output, "odometry_set"));
  // Released and pressed again: a second set.
  odometry.set("set", Variant(false)).step();
  odometry.set("set", Variant(true)).step();
  EXPECT_EQ(2, odometry.device().writes(HostStub::Output, "odometry_set"));
}

TEST(MotorDebugTest, HandsOnEachNewlyDeliveredTrace) {
  RobotBlock debug = RobotBlock::of<MotorDebug>({{"motor", Variant(2)}});
  const QVector<unsigned int> times = {10, 20, 30};
  const QVector<float> speeds = {1.0f, 2.0f, 3.0f};
  debug.input("motor_debug_motor", Variant(2)).input("motor_debug_speeds", Variant(speeds));
  debug.input("motor_debug_times", Variant(times)).start().step();
  // The block's step also leaves a count of 1 and the wanted motor, 2, in the device's state.
  EXPECT_EQ(1u, debug.deviceState("numMotorDebug").toUInt());
  EXPECT_EQ(2, debug.deviceState("motor_debug_motor_set").toInt());
  bool isTrace = false;
  const MotorDebugData data = debug.output("data").get<MotorDebugData>(&isTrace);
  // The fields below mean something only if "data" really holds a trace, so the test stops here
  // otherwise.
  ASSERT_TRUE(isTrace);
  EXPECT_EQ(2, data.motor);
  EXPECT_EQ(times, data.times);
  EXPECT_EQ(speeds, data.speeds);
  EXPECT_TRUE(data.currents.isEmpty()) << "an input never delivered gives an empty vector";
  debug.step();
  EXPECT_TRUE(debug.written().empty()) << "the same value again";
  // Equal contents, delivered afresh.
  debug.input("motor_debug_times", Variant(times)).step();
  // The times equal those of the first step, yet the output is written again: what counts is the
  // new delivery, not a comparison of the contents.
  EXPECT_EQ(std::vector<std::string>{"data"}, debug.written());
  // Times of another kind read as an empty vector.
  debug.input("motor_debug_times", Variant(5)).step();
  // A plain 5 in place of the vector doesn't stop the output; the trace still comes, with no times
  // in it.
  EXPECT_TRUE(debug.output("data").get<MotorDebugData>().times.isEmpty());
}

} // namespace
