/*
 * Checks how util::XTime splits a time into whole seconds and nanoseconds, and how the pair
 * behaves in sums, comparison and conversion. The nanosecond part is expected to stay between 0
 * and 999999999, so a negative time is a lower whole second plus a positive fraction. make()
 * supplies raw pairs, some of them outside that range, and the other inputs are doubles and clock
 * readings.
 */
#include "tessil/thread/XTime.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <cmath>

#include "tessil/Exception.h"

#include <cstdint>

namespace {

util::XTime make(std::int64_t sec, std::int64_t nsec) {
  boost::xtime xt;
  xt.sec = sec;
  xt.nsec = nsec;
  return util::XTime(xt);
}

struct FromSeconds {
  double seconds;
  std::int64_t sec;
  std::int64_t nsec;
};

TEST(XTimeTest, ConstructionFromSecondsKeepsNanosecondsInRange) {
  // Negative input rounds down: -0.25 is -1 s plus 750000000 ns, not 0 s minus 250000000 ns.
  const FromSeconds table[] = {
      {1.5, 1, 500000000},
      {-0.25, -1, 750000000},
      {0.0, 0, 0},
      {2.0, 2, 0},
      {-3.0, -3, 0},
      // The fraction of a tiny negative number rounds up to a whole second.
      {-1e-17, 0, 0},
  };
  for (const auto& row : table) {
    const util::XTime t(row.seconds);
    EXPECT_EQ(row.sec, t.getSec()) << row.seconds;
    EXPECT_EQ(row.nsec, t.getNanoSec()) << row.seconds;
  }
}

TEST(XTimeTest, SecondsThatNoTimeHoldsAreRefused) {
  // A signed 64-bit count of seconds ends near 9.22e18, so 1e19 is finite but still too large.
  const double refused[] = {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e19, -1e19};
  for (double seconds : refused) {
    EXPECT_THROW(util::XTime{seconds}, util::Exception) << seconds;
  }
  // The lowest 64-bit value, -2^63, is exact as a double and must be accepted. It is written as a
  // subtraction because 9223372036854775808 does not fit a long long literal.
  EXPECT_EQ(-9223372036854775807LL - 1, static_cast<long long>(util::XTime(-9223372036854775808.0).getSec()));
}

TEST(XTimeTest, ConstructionFromAnXtimeNormalises) {
  // 2500000000 ns is 2 s and 500000000 ns, and the 2 s are added to the 1 s given.
  const util::XTime over = make(1, 2500000000);
  EXPECT_EQ(3, over.getSec());
  EXPECT_EQ(500000000, over.getNanoSec());
  const util::XTime under = make(1, -1);
  EXPECT_EQ(0, under.getSec());
  EXPECT_EQ(999999999, under.getNanoSec());
}

TEST(XTimeTest, AdditionAndSubtractionCarryAndBorrow) {
  util::XTime sum = make(1, 700000000);
  sum += make(0, 600000000);
  EXPECT_EQ(2, sum.getSec());
  EXPECT_EQ(300000000, sum.getNanoSec());

  util::XTime difference = make(2, 100000000);
  difference -= make(0, 300000000);
  EXPECT_EQ(1, difference.getSec());
  EXPECT_EQ(800000000, difference.getNanoSec());

  // An earlier minus a later time is a negative duration, not a huge one.
  util::XTime negative = make(1, 0);
  // 1.0 - 2.5 is -1.5, which is held as -2 s plus 500000000 ns.
  negative -= make(2, 500000000);
  EXPECT_EQ(-2, negative.getSec());
  EXPECT_EQ(500000000, negative.getNanoSec());
  EXPECT_DOUBLE_EQ(-1.5, negative.toSeconds());
}

TEST(XTimeTest, ToSecondsAndComparison) {
  EXPECT_DOUBLE_EQ(2.5, make(2, 500000000).toSeconds());
  EXPECT_DOUBLE_EQ(-0.25, util::XTime(-0.25).toSeconds());
  EXPECT_TRUE(make(2, 1) > make(2, 0));
  EXPECT_TRUE(make(3, 0) > make(2, 999999999));
  EXPECT_FALSE(make(2, 0) > make(2, 0));
}

TEST(XTimeTest, ConvertsToPtimeFromTheEpoch) {
  const boost::posix_time::ptime t = util::XTime(1.5);
  EXPECT_EQ(boost::posix_time::from_time_t(1) + boost::posix_time::milliseconds(500), t);
}

TEST(XTimeTest, SteadyTimeDoesNotGoBack) {
  util::XTime previous = util::XTime::steadyNow();
  for (int i = 0; i < 1000; ++i) {
    const util::XTime now = util::XTime::steadyNow();
    // Two readings may be equal, so the check is "not later" rather than "earlier".
    EXPECT_FALSE(previous > now);
    EXPECT_LT(now.getNanoSec(), 1000000000);
    previous = now;
  }
}

} // namespace
