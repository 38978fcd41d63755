#include "morlin/sdf/sim/session/StepDeadlines.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace {

using morlin::sdf::sim::session::StepDeadlines;

// Times in milliseconds on an arbitrary monotonic axis.
util::XTime ms(double milliseconds) { return util::XTime(milliseconds / 1000.0); }

double toMs(const util::XTime& time) { return time.toSeconds() * 1000.0; }

struct Step {
  const char* what;
  double startMs; // when the step begins
  bool onTime;    // how it ends
  double deadlineMs;
};

// A slice of 10 ms; each row is one step of the same diagram, in order.
TEST(StepDeadlinesTest, StepsOnTimeKeepToTheGridAndLateOnesStartAFreshOne) {
  const Step steps[] = {
      {"the first step starts the grid", 1000.0, true, 1010.0},
      {"woken 0.3 ms late: the slice still starts at the last deadline", 1010.3, true, 1020.0},
      {"woken 9.9 ms late, still within the slice", 1029.9, false, 1030.0},
      {"after a late step the slice starts with the step", 1034.0, true, 1044.0},
      {"a pause of a whole slice or more starts a fresh grid", 1054.0, true, 1064.0},
      {"the chained deadline must lie ahead", 1064.0, true, 1074.0},
  };
  StepDeadlines deadlines;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    EXPECT_NEAR(toMs(deadlines.next(ms(step.startMs), ms(10.0))), step.deadlineMs, 1e-6);
    deadlines.ended(step.onTime);
  }
}

TEST(StepDeadlinesTest, ResetForgetsTheGrid) {
  StepDeadlines deadlines;
  deadlines.next(ms(0.0), ms(10.0));
  deadlines.ended(true);
  deadlines.reset();
  EXPECT_NEAR(toMs(deadlines.next(ms(10.5), ms(10.0))), 20.5, 1e-6);
}

TEST(StepDeadlinesTest, AStepThatBeginsBeforeTheLastDeadlineStartsAFreshGrid) {
  StepDeadlines deadlines;
  deadlines.next(ms(100.0), ms(10.0));
  deadlines.ended(true);
  // A clock that went back (another clock's times) must not lengthen the step to two slices.
  EXPECT_NEAR(toMs(deadlines.next(ms(50.0), ms(10.0))), 60.0, 1e-6);
}

TEST(StepDeadlinesTest, AChangedSliceChainsFromTheLastDeadline) {
  StepDeadlines deadlines;
  deadlines.next(ms(0.0), ms(10.0));
  deadlines.ended(true);
  EXPECT_NEAR(toMs(deadlines.next(ms(10.2), ms(20.0))), 30.0, 1e-6);
  deadlines.ended(true);
  // A zero slice is always late: each step's deadline is its start.
  EXPECT_NEAR(toMs(deadlines.next(ms(30.1), ms(0.0))), 30.1, 1e-6);
}

// A slice of up to 2^63 - 1 seconds must not wrap the deadline into the past (the step would
// never sleep): the deadline holds at the latest time there is.
TEST(StepDeadlinesTest, AHugeSliceHoldsTheDeadlineAtTheLatestTime) {
  boost::xtime longest;
  longest.sec = std::numeric_limits<std::int64_t>::max();
  longest.nsec = util::XTime::NanoSecondsPerSecond - 1;
  const util::XTime huge(longest);
  const util::XTime now = ms(1000.0);
  StepDeadlines deadlines;
  for (int step = 0; step < 2; ++step) {
    SCOPED_TRACE(step);
    const util::XTime deadline = deadlines.next(now, huge);
    EXPECT_TRUE(deadline > now);
    EXPECT_EQ(std::numeric_limits<std::int64_t>::max(), deadline.getSec());
    deadlines.ended(true);
  }
  // A step on time after the latest deadline chains nothing past it.
  deadlines.next(now, huge);
  deadlines.ended(true);
  EXPECT_EQ(std::numeric_limits<std::int64_t>::max(), deadlines.next(huge, ms(10.0)).getSec());
}

} // namespace
