/*
 * Tests the curve generator's phase, output and cross on a clock that the tests move by hand. The
 * fixture sets "timescale" to its minimum of 1, so a test runs on the step counter unless it
 * chooses another time base. The usual course is to set a curve, start the block, step it, and
 * compare "crossPoint" and "y"; start comes before the first step because it reads the minimum and
 * resets timer and counter.
 */
#include "ARB.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "CurveTable.h"
#include "FloatMatch.h"
#include "ManualClock.h"
#include "ReferenceTable.h"
#include "TableCheck.h"

namespace {

using blocktest::BlockHarness;
using blocktest::ReferenceTable;
using blocktest::sameValue;
using curvetest::Curve;
using curvetest::curveOf;
using generatortest::ManualClock;
using tyk::core::PointF;
using tyk::core::variant::Variant;

/// The curve generator on a clock of the test's.
class ClockedARB : public kavrik::units::basic::generator::ARB {
public:
  // The timer is replaced before start is called, so start and the later readings use the test's
  // clock.
  ClockedARB(plugin::simulation::UnitDelegate& delegate, const ManualClock& clock) : ARB(delegate) {
    _timer = clock.timer();
  }
  void setStepCounter(std::uint32_t steps) { _stepCounter = steps; }
};

struct ARBFixture : ::testing::Test {
  ARBFixture()
      : block([this](plugin::simulation::UnitDelegate& delegate) {
          // The typed pointer is kept because setStepCounter is not reachable through the harness.
          return arb = new ClockedARB(delegate, clock);
        }) {
    block.set({{"timescale_minimum", Variant(1)},
               {"timescale_maximum", Variant(1000)},
               {"timescale", Variant(1)},
               {"amplitude", Variant(1)}});
  }

  // The order matters: the block's factory uses clock and assigns arb while block is being
  // constructed, so both must be initialised before it.
  ManualClock clock;
  ClockedARB* arb = nullptr;
  BlockHarness block;
};

TEST_F(ARBFixture, StartShowsTheCrossAndReadsTheTimescaleRangeStopHidesIt) {
  block.start();
  EXPECT_EQ(block.state<bool>("showCross"), true);
  // Start reads the two limits and nothing else; "timescale" itself is read again at each step.
  EXPECT_EQ(block.host().namesOf("readInput"),
            (std::set<std::string>{"timescale_minimum", "timescale_maximum"}));
  block.stop();
  bool ok = false;
  EXPECT_EQ(block.state<bool>("showCross", &ok), false);
  EXPECT_TRUE(ok);
}

TEST_F(ARBFixture, StepCounterTimeBaseAdvancesOneXUnitPerStep) {
  const ReferenceTable curves = ReferenceTable::reference("curves.txt");
  const ReferenceTable table = ReferenceTable::reference("arbgenerator.txt");
  std::string current;
  for (std::size_t row = 0; row < table.rows(); ++row) {
    // Consecutive rows of one curve are consecutive steps. A new curve name starts the block
    // again, which puts the counter back to 0.
    if (table.text(row, "curve") != current) {
      current = table.text(row, "curve");
      block.set({{"points", Variant(curveOf(curves, current))},
                 {"amplitude", Variant(table.toInt(row, "amplitude"))}});
      block.start();
    }
    block.step();
    EXPECT_TRUE(blocktest::matchesTable(table, row, {"y", blocktest::Kind::Float}, block.output("y")));
    const PointF cross = block.state<PointF>("crossPoint");
    // The block computes the phase in float and widens it for the cross, so the expected value
    // goes through float too.
    EXPECT_TRUE(sameValue(static_cast<double>(table.toFloat(row, "phase")), cross.x())) << table.where(row);
    EXPECT_TRUE(sameValue(table.toDouble(row, "v"), cross.y())) << table.where(row);
    EXPECT_EQ(block.written(), std::vector<std::string>{"y"});
  }
}

// No curve is set here, yet "points" is expected: the block reads its three inputs before it
// decides that there is nothing to play.
TEST_F(ARBFixture, ReadsTimescaleAmplitudeAndPointsInThatOrder) {
  block.start();
  block.step();
  std::vector<std::string> read;
  for (const plugin_test::Call& call : block.host().callsOf("readInput")) {
    read.push_back(call.arguments.front());
  }
  EXPECT_EQ(read, (std::vector<std::string>{"timescale", "amplitude", "points"}));
}

TEST_F(ARBFixture, OtherTimescalesAdvanceOneXUnitPerTimescaleMilliseconds) {
  block.set({{"points", Variant(curveOf({{0.0, 0.0}, {10.0, 1.0}}))},
             {"timescale", Variant(100)},
             {"amplitude", Variant(8)}});
  block.start();
  // 1250 ms at 100 ms per unit is 12.5 units, 2.5 into the second period of 10. The curve gives
  // 0.25 there, times amplitude 8 is 2.
  clock.advanceMs(1250.0);
  block.step();
  EXPECT_TRUE(sameValue(2.5, block.state<PointF>("crossPoint").x()));
  EXPECT_TRUE(sameValue(2.0f, block.output<float>("y")));
  // The steps do not count on this time base: the same time gives the same phase.
  block.step();
  EXPECT_TRUE(sameValue(2.5, block.state<PointF>("crossPoint").x()));
  // Now 2050 ms have passed: 20.5 units, two whole periods and 0.5.
  clock.advanceMs(800.0);
  block.step();
  EXPECT_TRUE(sameValue(0.5, block.state<PointF>("crossPoint").x()));
}

TEST_F(ARBFixture, EmptyAndOnePointCurvesLeaveTimeAndCrossAlone) {
  block.set("amplitude", Variant(4));
  block.start();
  block.step();
  EXPECT_TRUE(sameValue(0.0f, block.output<float>("y")));
  // A single point has no period, so its y is scaled directly: 0.5 times 4 is 2.
  block.set("points", Variant(curveOf({{3.0, 0.5}}))).step();
  EXPECT_TRUE(sameValue(2.0f, block.output<float>("y")));
  // Text is not a vector of points, so it counts as an empty curve.
  block.set("points", Variant(std::string("(0,0) (1,1)"))).step();
  EXPECT_TRUE(sameValue(0.0f, block.output<float>("y")));
  EXPECT_TRUE(block.state("crossPoint").isEmpty());
  // The counter did not move: the first curve step is at phase 0.
  block.set("points", Variant(curveOf({{0.0, 0.0}, {10.0, 1.0}}))).step();
  EXPECT_TRUE(sameValue(0.0, block.state<PointF>("crossPoint").x()));
}

TEST_F(ARBFixture, APeriodOfZeroOrATimescaleOfZeroHoldsThePhaseAtZero) {
  // Both points lie at x 0, so the period is 0. The quotients of the three steps are 0/0, 1/0 and
  // 2/0, none of them finite, and the phase stays 0. The expected 6 is amplitude 2 times the
  // second point's 3.
  block.set({{"points", Variant(curveOf({{0.0, 2.0}, {0.0, 3.0}}))}, {"amplitude", Variant(2)}});
  block.start();
  for (int i = 0; i < 3; ++i) {
    block.step();
    EXPECT_TRUE(sameValue(0.0, block.state<PointF>("crossPoint").x()));
    EXPECT_TRUE(sameValue(6.0f, block.output<float>("y")));
  }
  // A timescale of 0 differs from the minimum of 1, so the timer is used and 500 / 0 is infinite.
  block.set({{"points", Variant(curveOf({{0.0, 0.0}, {10.0, 1.0}}))}, {"timescale", Variant(0)}});
  clock.advanceMs(500.0);
  block.step();
  EXPECT_TRUE(sameValue(0.0, block.state<PointF>("crossPoint").x()));
  EXPECT_TRUE(sameValue(0.0f, block.output<float>("y")));
}

TEST_F(ARBFixture, TheStepCounterWrapsAroundWithoutFailing) {
  block.set("points", Variant(curveOf({{0.0, 0.0}, {10.0, 1.0}})));
  block.start();
  // As a float this count rounds to 4294967296, too coarse for a meaningful phase within 10, so
  // the first step is checked for a finite output alone. The increment then wraps to 0, which
  // gives the second step phase 0.
  arb->setStepCounter(0xffffffffu);
  block.step();
  EXPECT_TRUE(std::isfinite(block.output<float>("y")));
  block.step();
  EXPECT_TRUE(sameValue(0.0, block.state<PointF>("crossPoint").x()));
}

TEST_F(ARBFixture, StartRestartsTimeAndCounter) {
  block.set("points", Variant(curveOf({{0.0, 0.0}, {10.0, 1.0}})));
  block.start();
  block.step();
  block.step();
  // Two steps have moved the counter to 2; without the reset in start the next step would be at
  // phase 2.
  block.start();
  block.step();
  EXPECT_TRUE(sameValue(0.0, block.state<PointF>("crossPoint").x()));
}

} // namespace
