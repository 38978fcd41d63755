// The watch over a run's cycle figures: when it warns (more than 5 % of the steps of the last
// seconds late, once per run) and the texts of the figures and of the warning.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "morlin/sim/CycleWatch.h"

namespace {

using morlin::sdf::sim::session::DiagramCycles;
using morlin::sim::CycleWatch;

DiagramCycles figures(const std::string& diagram, std::uint64_t steps, std::uint64_t late) {
  DiagramCycles cycles;
  cycles.diagram = diagram;
  cycles.counts.steps = steps;
  cycles.counts.late = late;
  return cycles;
}

struct WatchCase {
  const char* name;
  /// Late steps in each second of a diagram that makes 100 steps a second.
  std::vector<int> latePerSecond;
  /// The second (1-based) of the warning, 0 for none.
  int warnsAt;
};

void PrintTo(const WatchCase& c, std::ostream* out) { *out << c.name; }

class CycleWatchTest : public ::testing::TestWithParam<WatchCase> {};

TEST_P(CycleWatchTest, WarnsOnceWhenTheRecentStepsWereLateTooOften) {
  CycleWatch watch;
  std::uint64_t steps = 0;
  std::uint64_t late = 0;
  int warnedAt = 0;
  int warnings = 0;
  CycleWatch::Warning warning;
  ASSERT_FALSE(watch.sample(0.0, {figures("Count", 0, 0)}, warning));
  for (std::size_t second = 0; second < GetParam().latePerSecond.size(); ++second) {
    steps += 100;
    late += static_cast<std::uint64_t>(GetParam().latePerSecond[second]);
    if (watch.sample(static_cast<double>(second + 1), {figures("Count", steps, late)}, warning)) {
      ++warnings;
      warnedAt = warnedAt ? warnedAt : static_cast<int>(second + 1);
    }
  }
  EXPECT_EQ(GetParam().warnsAt, warnedAt);
  EXPECT_EQ(GetParam().warnsAt ? 1 : 0, warnings) << "once per run";
  EXPECT_EQ(GetParam().warnsAt != 0, watch.hasWarned());
}

const WatchCase watchCases[] = {
    {"NeverLate", {0, 0, 0, 0, 0, 0, 0, 0}, 0},
    {"FivePercentIsNotMore", {5, 5, 5, 5, 5, 5, 5, 5}, 0},
    {"SixPercentAtOnce", {6, 0, 0, 0}, 1},
    {"LateAgainAndAgainWarnsOnlyOnce", {50, 50, 50, 50, 50}, 1},
    {"SpreadThinlyNever", {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 0},
    // Each burst is 24 of the 500 steps of its window (4.8 %); a window that still held the first
    // when the second came would hold 48.
    {"TwoBurstsSixSecondsApart", {0, 0, 0, 0, 0, 24, 0, 0, 0, 0, 0, 24}, 0},
    // 40 of the last 500 steps; of the whole run's 800 only 5 %.
    {"ABurstLateInALongRun", {0, 0, 0, 0, 0, 0, 0, 40}, 8},
};

INSTANTIATE_TEST_SUITE_P(Runs, CycleWatchTest, ::testing::ValuesIn(watchCases),
                         [](const ::testing::TestParamInfo<WatchCase>& info) { return info.param.name; });

TEST(CycleWatch, FewStepsSayNothingAndTheWarningNamesTheDiagram) {
  CycleWatch watch;
  CycleWatch::Warning warning;
  watch.sample(0.0, {figures("Slow", 0, 0), figures("Fast", 0, 0)}, warning);
  // 99 of 99 late, but too few steps to judge.
  EXPECT_FALSE(watch.sample(1.0, {figures("Slow", 99, 99), figures("Fast", 1000, 0)}, warning));
  ASSERT_TRUE(watch.sample(2.0, {figures("Slow", 120, 102), figures("Fast", 2000, 0)}, warning));
  EXPECT_EQ("Slow", warning.diagram);
  EXPECT_EQ(102u, warning.late);
  EXPECT_EQ(120u, warning.steps);
  EXPECT_EQ("subprogram \"Slow\" falls behind its timeslice: 102 of its last 120 steps were late (85 %)",
            CycleWatch::describe(warning));
  watch.restart();
  EXPECT_FALSE(watch.hasWarned()) << "a new run may warn again";
}

// A short run is judged from its beginning, even when its first sample comes after many steps.
TEST(CycleWatch, ARunShorterThanTheWindowCountsFromItsBeginning) {
  CycleWatch watch;
  CycleWatch::Warning warning;
  ASSERT_TRUE(watch.sample(0.2, {figures("Count", 100, 100)}, warning));
  EXPECT_EQ(100u, warning.steps);
}

TEST(CycleWatch, TheFiguresReadInMilliseconds) {
  DiagramCycles cycles = figures("Count", 250, 3);
  cycles.counts.longestNs = 31200000;
  cycles.counts.latenessNs = 250 * 150000;
  EXPECT_EQ("\"Count\": 250 steps, 3 late, longest step 31.20 ms, mean lateness 0.15 ms",
            CycleWatch::describe(cycles));
}

} // namespace
