/*
 * Tests PositionDriver, which turns an actual pose and a target pose into a velocity and a turning
 * rate. A ManualClock supplies the time, so ramps are checked at exact moments without waiting.
 * The first tests set poses by hand and check the outputs cycle by cycle; the later ones close the
 * loop by feeding the outputs to a simulated robot and its new pose back to the driver. A movement
 * needs target and pose set and then start(); after that each update() computes outputs and flags
 * from the latest pose and time.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ManualClock.h"
#include "OmnidriveSimulation.h"
#include "SideBySide.h"
#include "tyk/core/Utils.h"
#include "tyk/core/Log.h"
#include "tyk/math/Math.h"
#include "tyk/navigation/PositionDriver.h"

using tyk::math::deg2rad;
using tyk::math::PI;
using tyk::math::PI_2;
using tyk::math::rad2deg;
using tyk::navigation::Pose;
using tyk::navigation::PositionDriver;
using tyk::navigation::test::ManualClock;
using tyk::navigation::test::OmnidriveSimulation;
using tyk::navigation::test::runSideBySide;
typedef tyk::math::Vector<float, 2> V2;

namespace {

class PositionDriverTest : public ::testing::Test {
protected:
  // Starts a movement from the origin facing +x towards target.
  void begin(PositionDriver::Movement movement, const Pose& target) {
    // The ramps run from start(), so whatever time a test advances after this helper is time into
    // the movement.
    driver.setActualPose(Pose(0, 0, 0));
    driver.setTarget(target);
    driver.start(movement);
  }

  void expectOutputs(const V2& velocity, float omega) {
    EXPECT_NEAR(velocity[0], driver.velocity()[0], 1e-3);
    EXPECT_NEAR(velocity[1], driver.velocity()[1], 1e-3);
    EXPECT_NEAR(omega, driver.omega(), 1e-3);
  }

  // Must stay declared before driver, whose initializer uses it: members are built in the order of
  // declaration.
  ManualClock clock;
  PositionDriver driver{clock.clock()};
};

TEST_F(PositionDriverTest, StartsIdle) {
  EXPECT_EQ(PositionDriver::DriveThenTurn, driver.activeMovement());
  EXPECT_EQ(V2(0, 0), driver.velocity());
  EXPECT_EQ(0.0f, driver.omega());
  EXPECT_FALSE(driver.isPositionReached());
  EXPECT_FALSE(driver.isOrientationReached());
  EXPECT_EQ(0.0f, driver.distanceToTargetPosition());
  EXPECT_EQ(0.0f, driver.distanceToTargetOrientation());
}

TEST_F(PositionDriverTest, DefaultCurvesOnceTheRampsHaveRisen) {
  struct Case {
    float distance, angleDegrees, speed, angularSpeed;
  } cases[] = {
      {1.5f, 0.4f, 0, 0}, {2, 0.75f, 40, 10.5128f}, {16, 10.25f, 45, 30},  {30, 20, 50, 50},
      {65, 90, 175, 50},  {100, -20, 300, -50},     {1000, -0.4f, 300, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " mm, " << c.angleDegrees << " degrees");
    begin(PositionDriver::DriveAndTurn, Pose(c.distance, 0, deg2rad(c.angleDegrees)));
    // Both ramps have reached 1 by now, so the outputs are the bare curve values.
    clock.advanceMs(500);
    driver.update();
    expectOutputs(V2(c.speed, 0), c.angularSpeed);
    EXPECT_FLOAT_EQ(c.distance, driver.distanceToTargetPosition());
    EXPECT_FLOAT_EQ(deg2rad(c.angleDegrees), driver.distanceToTargetOrientation());
  }
}

TEST_F(PositionDriverTest, RampsRiseOverTheirTimeAndASwitchedOffRampIsOne) {
  begin(PositionDriver::DriveAndTurn, Pose(1000, 0, PI_2));
  // The advances add up: the factors are read at 0, 125, 500 and 1500 ms. A quarter of the rise
  // time gives 0.25, and past its end the factor stays at 1.
  const struct {
    double advanceMs;
    float factor;
  } steps[] = {{0, 0}, {125, 0.25f}, {375, 1}, {1000, 1}};
  for (const auto& step : steps) {
    clock.advanceMs(step.advanceMs);
    EXPECT_FLOAT_EQ(step.factor, driver.vramp());
    EXPECT_FLOAT_EQ(step.factor, driver.omegaramp());
  }
  // A ramp time of zero or less switches the ramp off, so the factor is 1 right after start() with
  // no time passed.
  driver.setVelocityRamp(0);
  driver.setAngularVelocityRamp(-1);
  driver.start(PositionDriver::DriveAndTurn);
  EXPECT_EQ(1.0f, driver.vramp());
  EXPECT_EQ(1.0f, driver.omegaramp());
}

// The flag is set by update(), not by start(), even if the robot already stands on the target.
// FaceDriveTurn needs a second cycle because the first one ends its opening turn.
TEST_F(PositionDriverTest, ATargetOnTheRobotIsReachedAtOnce) {
  struct Case {
    PositionDriver::Movement movement;
    int cyclesToPosition;
  } cases[] = {{PositionDriver::DriveThenTurn, 1},
               {PositionDriver::DriveAndTurn, 1},
               {PositionDriver::FaceDriveTurn, 2},
               {PositionDriver::DriveFacingThenTurn, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.movement);
    begin(c.movement, Pose(0, 0, 0));
    clock.advanceMs(1000);
    for (int cycle = 1; cycle <= c.cyclesToPosition; ++cycle) {
      EXPECT_FALSE(driver.isPositionReached());
      driver.update();
      expectOutputs(V2(0, 0), 0);
      EXPECT_EQ(0.0f, driver.distanceToTargetPosition());
    }
    EXPECT_TRUE(driver.isPositionReached());
  }
}

TEST_F(PositionDriverTest, AnUnknownMovementIsRefused) {
  std::vector<std::string> lines;
  tyk::core::Log::singleton().setReceiver([&lines](const std::string& line) { lines.push_back(line); });
  // Brings the driver into a state a restart would visibly undo: position reached and ramps at 1.
  // A refused start() must leave the movement, the flag and the ramps as they are and log one
  // warning.
  begin(PositionDriver::DriveAndTurn, Pose(0, 0, 0));
  clock.advanceMs(1000);
  driver.update();
  ASSERT_TRUE(driver.isPositionReached());
  const int values[] = {4, -1, 100};
  for (int value : values) {
    SCOPED_TRACE(value);
    lines.clear();
    driver.start(static_cast<PositionDriver::Movement>(value));
    EXPECT_EQ(PositionDriver::DriveAndTurn, driver.activeMovement());
    EXPECT_TRUE(driver.isPositionReached());
    EXPECT_EQ(1.0f, driver.vramp());
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("Warning")) << lines[0];
  }
  tyk::core::Log::singleton().setReceiver(tyk::core::Log::Receiver());
}

TEST_F(PositionDriverTest, NonFinitePosesGiveNoCrash) {
  begin(PositionDriver::FaceDriveTurn, Pose(NAN, 5, INFINITY));
  driver.setActualPose(Pose(0, 0, NAN));
  clock.advanceMs(1000);
  for (int i = 0; i < 3; ++i)
    driver.update();
  // With FaceDriveTurn the sideways component stays exactly 0 even when the poses are not finite.
  EXPECT_EQ(0.0f, driver.velocity()[1]);
}

// Movement 0 from the origin to (1000, 0) with a quarter turn.
class DriveThenTurnScenario : public PositionDriverTest {
protected:
  void SetUp() override { begin(PositionDriver::DriveThenTurn, Pose(1000, 0, PI_2)); }
};

TEST_F(DriveThenTurnScenario, DrivesWithoutTurningThenTurnsWithARisingRamp) {
  clock.advanceMs(1000);
  driver.update();
  expectOutputs(V2(300, 0), 0);
  // 1 mm is left, inside the dead zone. The cycle that notices this gives no output, and the
  // turning ramp begins here instead of at start(): 250 ms later the rate is half of 50, after 500
  // ms all of it.
  driver.setActualPose(Pose(999, 0, 0));
  driver.update();
  EXPECT_TRUE(driver.isPositionReached());
  expectOutputs(V2(0, 0), 0);
  clock.advanceMs(250);
  driver.update();
  expectOutputs(V2(0, 0), 25);
  clock.advanceMs(250);
  driver.update();
  expectOutputs(V2(0, 0), 50);
  // 0.3 degrees are left, which is inside the angular dead zone.
  driver.setActualPose(Pose(999, 0, PI_2 - deg2rad(0.3f)));
  driver.update();
  EXPECT_TRUE(driver.isOrientationReached());
  expectOutputs(V2(0, 0), 0);
}

// Movement 1 from the origin to (1000, 0) with a quarter turn.
class DriveAndTurnScenario : public PositionDriverTest {
protected:
  void SetUp() override { begin(PositionDriver::DriveAndTurn, Pose(1000, 0, PI_2)); }
};

TEST_F(DriveAndTurnScenario, BothOutputsRiseWithTheRamps) {
  driver.update();
  expectOutputs(V2(0, 0), 0);
  // Half of the 500 ms rise time, so half of the full 300 and 50.
  clock.advanceMs(250);
  driver.update();
  expectOutputs(V2(150, 0), 25);
  clock.advanceMs(250);
  driver.update();
  expectOutputs(V2(300, 0), 50);
  clock.advanceMs(1000);
  driver.update();
  expectOutputs(V2(300, 0), 50);
}

TEST_F(DriveAndTurnScenario, ATargetWithinTheDeadZonesSetsBothFlagsInTheFirstCycle) {
  driver.setTarget(Pose(1.5f, 0, deg2rad(0.4f)));
  driver.start(PositionDriver::DriveAndTurn);
  clock.advanceMs(1000);
  driver.update();
  EXPECT_TRUE(driver.isPositionReached());
  EXPECT_TRUE(driver.isOrientationReached());
  expectOutputs(V2(0, 0), 0);
}

// Movement 2 from the origin facing +x to (0, 1000) facing +x.
class FaceDriveTurnScenario : public PositionDriverTest {
protected:
  void SetUp() override { begin(PositionDriver::FaceDriveTurn, Pose(0, 1000, 0)); }

  void update() {
    driver.update();
    EXPECT_EQ(0.0f, driver.velocity()[1]);
  }
};

TEST_F(FaceDriveTurnScenario, TurnsDrivesForwardThenTurns) {
  clock.advanceMs(500);
  update();
  expectOutputs(V2(0, 0), 50);
  // In the first phase the reported angle is the turn towards the target position, a quarter turn
  // to +y. Measured against the target orientation it would be 0, as both face +x.
  EXPECT_FLOAT_EQ(PI_2, driver.distanceToTargetOrientation());

  // Within 0.2 degrees of the heading the opening turn ends. This cycle gives no output, and the
  // driving ramp starts from here: 250 ms later the speed is half of 300.
  driver.setActualPose(Pose(0, 0, PI_2 - deg2rad(0.2f)));
  update();
  expectOutputs(V2(0, 0), 0);
  clock.advanceMs(250);
  update();
  EXPECT_NEAR(150.0f, driver.velocity()[0], 1e-2);
  EXPECT_FALSE(driver.isPositionReached());

  // The robot is off to the left and has turned too far: the target now lies at about 87.7 degrees
  // while the robot faces 95.7. It keeps driving forward and corrects with a clockwise, that is
  // negative, turn.
  driver.setActualPose(Pose(-20, 500, PI_2 + 0.1f));
  update();
  EXPECT_GT(driver.velocity()[0], 0.0f);
  EXPECT_LT(driver.omega(), 0.0f);

  driver.setActualPose(Pose(0, 999, PI_2));
  update();
  EXPECT_TRUE(driver.isPositionReached());
  // No time has passed since the position was reached, so the ramp of the final turn is still 0.
  // After another 500 ms it is full, and turning back from +y to +x is negative.
  update();
  expectOutputs(V2(0, 0), 0);
  clock.advanceMs(500);
  update();
  expectOutputs(V2(0, 0), -50);
  EXPECT_FALSE(driver.isOrientationReached());

  driver.setActualPose(Pose(0, 999, 0.001f));
  update();
  EXPECT_TRUE(driver.isOrientationReached());
}

// Movement 3 from the origin facing +x to (0, 1000) facing +x.
class DriveFacingThenTurnScenario : public PositionDriverTest {
protected:
  void SetUp() override { begin(PositionDriver::DriveFacingThenTurn, Pose(0, 1000, 0)); }
};

TEST_F(DriveFacingThenTurnScenario, DrivesSidewaysToTheLeftWhileTurningThenTurnsBack) {
  // Velocities are given in the robot's own frame, where the second component points left. The
  // target lies to the left of a robot facing +x, so it sets off sideways at half speed while
  // already turning to face the target.
  clock.advanceMs(250);
  driver.update();
  expectOutputs(V2(0, 150), 25);

  driver.setActualPose(Pose(0, 999, 1));
  driver.update();
  EXPECT_TRUE(driver.isPositionReached());
  expectOutputs(V2(0, 0), 0);
  clock.advanceMs(500);
  driver.update();
  // Once the position is reached, the angle refers to the target orientation: 0 - 1 = -1.
  EXPECT_FLOAT_EQ(-1.0f, driver.distanceToTargetOrientation());
  EXPECT_LT(driver.omega(), 0.0f);
  driver.setActualPose(Pose(0, 999, 0.001f));
  driver.update();
  EXPECT_TRUE(driver.isOrientationReached());
}

// Closed loop with a simulated omnidirectional robot, from tabled starts to tabled targets.
const float CycleMs = 10.0f;

// Mapping the difference first measures the short way round: 3 and -3 differ by 6, which wraps to
// -0.28, so the result is 0.28.
float angleBetween(float a, float b) {
  return std::fabs(static_cast<float>(tyk::core::mapToMinusPItoPI(a - b)));
}

struct PositionRun {
  PositionDriver::Movement movement;
  Pose start;
  Pose target;
};

class PositionDriverConvergence : public ::testing::TestWithParam<PositionRun> {};

TEST_P(PositionDriverConvergence, ReachesTheTargetPose) {
  const PositionRun& run = GetParam();
  ManualClock clock;
  PositionDriver driver(clock.clock());
  OmnidriveSimulation robot(run.start);
  driver.setTarget(run.target);
  driver.setActualPose(robot.pose());
  driver.start(run.movement);
  int cycle = 0;
  // The limit of 20000 cycles of 10 ms ends a run that never settles after 200 s of simulated
  // time. The time and the pose must be brought up to date before update(), and the robot moves
  // afterwards with the fresh outputs.
  for (; cycle < 20000 && !(driver.isPositionReached() && driver.isOrientationReached()); ++cycle) {
    clock.advanceMs(CycleMs);
    driver.setActualPose(robot.pose());
    driver.update();
    if (run.movement == PositionDriver::FaceDriveTurn) {
      ASSERT_EQ(0.0f, driver.velocity()[1]) << "cycle " << cycle;
    }
    // This movement must not turn while it is still driving. The check leaves out the cycle that
    // sets the flag and those after it.
    if (run.movement == PositionDriver::DriveThenTurn && !driver.isPositionReached()) {
      ASSERT_EQ(0.0f, driver.omega()) << "cycle " << cycle;
    }
    robot.step(driver.velocity(), driver.omega(), CycleMs);
  }
  ASSERT_TRUE(driver.isPositionReached() && driver.isOrientationReached()) << "after " << cycle << " cycles";
  // The limits are slightly wider than the dead zones in which the driver stops, where 1.5 mm and
  // 0.4 degrees already give no output.
  EXPECT_LT(tyk::navigation::distance(robot.pose(), run.target), 2.5f);
  EXPECT_LT(rad2deg(angleBetween(robot.pose().orientation(), run.target.orientation())), 0.6f);
}

// The rows include targets behind the robot, orientations whose difference passes pi, and one
// target just 10 mm away. Tests are named by row number, so a row inserted in the middle renames
// those after it.
INSTANTIATE_TEST_SUITE_P(
    TabledStarts, PositionDriverConvergence,
    ::testing::Values(PositionRun{PositionDriver::DriveThenTurn, Pose(0, 0, 0), Pose(1000, 500, PI_2)},
                      PositionRun{PositionDriver::DriveThenTurn, Pose(300, -200, 3), Pose(-400, 100, -2)},
                      PositionRun{PositionDriver::DriveAndTurn, Pose(0, 0, 0), Pose(1000, 0, PI_2)},
                      PositionRun{PositionDriver::DriveAndTurn, Pose(500, 500, -1), Pose(-300, 200, 2.5f)},
                      PositionRun{PositionDriver::FaceDriveTurn, Pose(0, 0, 0), Pose(0, 1000, 0)},
                      PositionRun{PositionDriver::FaceDriveTurn, Pose(0, 0, 0), Pose(-800, -300, PI)},
                      PositionRun{PositionDriver::FaceDriveTurn, Pose(100, 100, 2), Pose(100, 90, -1)},
                      PositionRun{PositionDriver::DriveFacingThenTurn, Pose(0, 0, 0), Pose(0, 1000, 0)},
                      PositionRun{PositionDriver::DriveFacingThenTurn, Pose(0, 0, PI), Pose(700, -700, 1)}),
    [](const ::testing::TestParamInfo<PositionRun>& info) { return "Run" + std::to_string(info.index); });

struct RestartCase {
  // Becomes part of the test name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  PositionDriver::Movement movement;
  /// Cycles towards the first target before the second starts; 0: until both are reached.
  int firstCycles;
  /// Whether the position is reached when the second target starts half way.
  bool positionReached;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RestartCase. Without it, failures would show the struct as raw bytes.
void PrintTo(const RestartCase& c, std::ostream* out) { *out << c.name; }

class PositionDriverRestart : public ::testing::TestWithParam<RestartCase> {};

// The flags, the phase and the ramps belong to one target: a second target, started once the first
// was reached or half way to it, gives the set-points a new driver gives from the same pose, both
// ramps rising from 0.
TEST_P(PositionDriverRestart, TheSecondTargetStartsAsOnANewDriver) {
  const RestartCase& c = GetParam();
  ManualClock clock;
  PositionDriver driver(clock.clock());
  OmnidriveSimulation robot(Pose(0, 0, 0));
  driver.setTarget(Pose(800, 400, PI_2));
  driver.setActualPose(robot.pose());
  driver.start(c.movement);
  // Either a fixed number of cycles, to interrupt the first movement, or the upper limit for
  // finishing it.
  const int cycles = c.firstCycles > 0 ? c.firstCycles : 20000;
  for (int cycle = 0; cycle < cycles && !(driver.isPositionReached() && driver.isOrientationReached());
       ++cycle) {
    clock.advanceMs(CycleMs);
    driver.setActualPose(robot.pose());
    driver.update();
    robot.step(driver.velocity(), driver.omega(), CycleMs);
  }
  if (c.firstCycles > 0) {
    ASSERT_FALSE(driver.isOrientationReached());
    ASSERT_EQ(c.positionReached, driver.isPositionReached());
    // The sum mixes units on purpose of a simple test: at least one output must be clearly
    // non-zero. Had the driver been at rest, nothing left over from the first movement could show
    // up.
    ASSERT_GT(tyk::math::norm2(driver.velocity()) + std::fabs(driver.omega()), 20.0f)
        << "the robot moves when the second target starts";
  } else {
    ASSERT_TRUE(driver.isPositionReached() && driver.isOrientationReached());
  }

  const Pose from = robot.pose();
  const Pose second(-200, 300, -1);
  // The old clock has already run on while this one is new. Matching ramps therefore show that
  // time is counted from start() and not from the clock's own zero.
  ManualClock newClock;
  PositionDriver fresh(newClock.clock());
  fresh.setTarget(second);
  fresh.setActualPose(from);
  fresh.start(c.movement);
  driver.setTarget(second);
  driver.setActualPose(from);
  driver.start(c.movement);
  EXPECT_FALSE(driver.isPositionReached());
  EXPECT_FALSE(driver.isOrientationReached());
  // Runs both drivers for 200 cycles of 10 ms. The first lambda hands over the outputs of the
  // restarted driver, and the second compares the two drivers in a cycle.
  const Pose last = runSideBySide(
      driver, clock, fresh, newClock, from, 200, CycleMs,
      [&] { return std::make_pair(driver.velocity(), driver.omega()); },
      [&](int cycle) {
        SCOPED_TRACE(cycle);
        if (cycle == 0) {
          EXPECT_EQ(0.0f, driver.vramp()) << "the ramps start at 0 with the movement";
          EXPECT_EQ(0.0f, driver.omegaramp());
          EXPECT_EQ(V2(0, 0), driver.velocity());
          EXPECT_EQ(0.0f, driver.omega());
        }
        // The ramps come first, so a mismatch there is reported before the outputs that depend on
        // them. A fatal failure here leaves just this lambda.
        ASSERT_FLOAT_EQ(fresh.vramp(), driver.vramp());
        ASSERT_FLOAT_EQ(fresh.omegaramp(), driver.omegaramp());
        ASSERT_FLOAT_EQ(fresh.velocity()[0], driver.velocity()[0]);
        ASSERT_FLOAT_EQ(fresh.velocity()[1], driver.velocity()[1]);
        ASSERT_FLOAT_EQ(fresh.omega(), driver.omega());
        ASSERT_EQ(fresh.isPositionReached(), driver.isPositionReached());
        ASSERT_EQ(fresh.isOrientationReached(), driver.isOrientationReached());
      });
  // Guards against an empty success: two drivers that both stood still would agree in every
  // comparison above. Either 10 mm or 10 degrees will do, since a movement may begin with a turn
  // on the spot.
  EXPECT_TRUE(tyk::navigation::distance(last, from) > 10.0f ||
              angleBetween(last.orientation(), from.orientation()) > deg2rad(10))
      << "the second movement is under way";
}

// The cycle counts choose the phase that gets interrupted: 150 cycles are 1.5 s of simulated time.
// FaceDriveTurn needs larger counts because it first turns by about 26.6 degrees towards (800,
// 400). In rows with 0 cycles the last field is not checked.
const RestartCase restartCases[] = {
    {"DriveThenTurnAfterTheFirstTarget", PositionDriver::DriveThenTurn, 0, true},
    {"DriveThenTurnHalfWay", PositionDriver::DriveThenTurn, 150, false},
    {"DriveThenTurnWhileTurning", PositionDriver::DriveThenTurn, 450, true},
    {"DriveAndTurnAfterTheFirstTarget", PositionDriver::DriveAndTurn, 0, true},
    {"DriveAndTurnHalfWay", PositionDriver::DriveAndTurn, 150, false},
    {"FaceDriveTurnAfterTheFirstTarget", PositionDriver::FaceDriveTurn, 0, true},
    {"FaceDriveTurnHalfWay", PositionDriver::FaceDriveTurn, 250, false},
    {"FaceDriveTurnWhileTurningAtTheEnd", PositionDriver::FaceDriveTurn, 600, true},
    {"DriveFacingThenTurnAfterTheFirstTarget", PositionDriver::DriveFacingThenTurn, 0, true},
    {"DriveFacingThenTurnHalfWay", PositionDriver::DriveFacingThenTurn, 150, false},
    {"DriveFacingThenTurnWhileTurning", PositionDriver::DriveFacingThenTurn, 450, true},
};

INSTANTIATE_TEST_SUITE_P(PositionDriver, PositionDriverRestart, ::testing::ValuesIn(restartCases),
                         [](const ::testing::TestParamInfo<RestartCase>& info) {
                           return std::string(info.param.name);
                         });

} // namespace
