/*
 * Checks byte arrays, the timer and the utility functions together. The byte array tests cover
 * copying from raw memory, the terminating zero and the sharing of storage between copies and the
 * read-only type. The timer runs on a hand-moved clock for exact values and on its default clock
 * for monotony; the angle mappings are checked by table and by range.
 */
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tyk/core/Exception.h"
#include "tyk/core/Timer.h"
#include "tyk/core/Utils.h"
#include "tyk/core/memory/ByteArray.h"

using namespace tyk::core;
using tyk::core::memory::ByteArray;
using tyk::core::memory::ByteArrayConst;

TEST(ByteArrayTest, EmptyAndCopiedBytes) {
  const ByteArray empty;
  EXPECT_EQ(0, empty.size());
  // Even an empty array gives a readable pointer to a terminating zero, so callers can use it as a
  // C string.
  ASSERT_NE(nullptr, empty.constData_s());
  EXPECT_EQ('\0', empty.constData_s()[0]);

  char source[] = {'a', '\0', 'b', 'c'};
  const ByteArray bytes(source, 4);
  // Changing the source afterwards shows that the array took its own copy of the bytes.
  source[0] = 'x';
  EXPECT_EQ(4, bytes.size());
  // The size comes from the given count and not from a search for a zero, so the zero in the
  // middle is kept as data.
  EXPECT_EQ(0, std::memcmp("a\0bc", bytes.constData_s(), 4));
  // One more zero follows the four bytes and is not part of the size.
  EXPECT_EQ('\0', bytes.constData_s()[4]);
  EXPECT_EQ(static_cast<const void*>(bytes.constData()), static_cast<const void*>(bytes.constData_s()));

  // A count of zero or below gives an empty array, even with a valid source.
  for (int count : {0, -5}) {
    EXPECT_EQ(0, ByteArray("abc", count).size()) << count;
  }
  EXPECT_EQ(0, ByteArray(nullptr, 0).size());
  // A null source is accepted only when nothing is to be read from it; with a positive count it
  // throws.
  EXPECT_THROW(ByteArray(nullptr, 3), Exception);
}

TEST(ByteArrayTest, CopiesShareTheirBytes) {
  const ByteArray bytes("shared", 6);
  const ByteArray copy(bytes);
  const ByteArrayConst asConst(bytes);
  ByteArray assigned;
  assigned = copy;
  // The three are viewed through the read-only base type, and the equal addresses show that
  // construction, conversion and assignment all share the bytes.
  for (const ByteArrayConst* b :
       {static_cast<const ByteArrayConst*>(&copy), &asConst, static_cast<const ByteArrayConst*>(&assigned)}) {
    EXPECT_EQ(bytes.constData(), b->constData());
    EXPECT_EQ(6, b->size());
  }
}

namespace {

class ManualClock {
public:
  Timer::Clock clock() {
    // The clock object is captured by pointer, so changing now moves the time the timer sees, and
    // the object must live as long as the timer.
    return [this] { return now; };
  }
  std::chrono::nanoseconds now{std::chrono::seconds(1000)};
};

} // namespace

TEST(TimerTest, MeasuresOnItsClock) {
  ManualClock manual;
  Timer timer(manual.clock());
  EXPECT_TRUE(timer.isNull());
  EXPECT_EQ(0.0f, timer.msecsElapsed());

  timer.start();
  EXPECT_FALSE(timer.isNull());
  EXPECT_EQ(0.0f, timer.msecsElapsed());
  // 250500 microseconds are 250.5 ms, which shows that fractions of a millisecond are kept.
  manual.now += std::chrono::microseconds(250500);
  EXPECT_FLOAT_EQ(250.5f, timer.msecsElapsed());

  // A second start measures from the current time, so the earlier 250.5 ms do not count.
  timer.start();
  manual.now += std::chrono::milliseconds(3);
  EXPECT_FLOAT_EQ(3.0f, timer.msecsElapsed());

  // After a reset the timer is null again and reads 0, although its clock has moved on.
  timer.reset();
  EXPECT_TRUE(timer.isNull());
  EXPECT_EQ(0.0f, timer.msecsElapsed());
}

TEST(TimerTest, SteadyClockNeverGoesBackwards) {
  Timer timer;
  timer.start();
  float previous = 0.0f;
  // Readings taken in a tight loop are often nearly the same, so equality is allowed and only a
  // step back fails.
  for (int i = 0; i < 100000; ++i) {
    const float now = timer.msecsElapsed();
    ASSERT_GE(now, previous);
    previous = now;
  }
}

TEST(UtilsTest, MsleepSleepsAtLeastTheGivenTime) {
  const auto before = std::chrono::steady_clock::now();
  msleep(5);
  // Only the lower bound is checked, because the scheduler may wake the thread any time later.
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(5));
  msleep(0);
}

TEST(UtilsTest, AnglesAreBroughtIntoOneTurn) {
  const double pi = M_PI;
  struct Case {
    double angle;
    double expected;
  };
  // Angles already within half a turn stay as they are. The others move by whole turns: -pi - 0.25
  // plus 2 * pi is pi - 0.25, and 40 * pi + 1 loses twenty turns.
  const Case radians[] = {
      {0.0, 0.0},
      {1.0, 1.0},
      {-1.0, -1.0},
      {2 * pi + 0.5, 0.5},
      {-2 * pi - 0.5, -0.5},
      {pi + 0.25, -pi + 0.25},
      {-pi - 0.25, pi - 0.25},
      {40 * pi + 1, 1},
  };
  for (const Case& c : radians) {
    EXPECT_NEAR(c.expected, mapToMinusPItoPI(c.angle), 1e-12) << c.angle;
  }
  // 190 - 360 = -170 and 359.5 - 360 = -0.5; the input 180 stays at the upper end.
  const Case degrees[] = {
      {0.0, 0.0},    {190.0, -170.0},   {-190.0, 170.0}, {720.0, 0.0},
      {359.5, -0.5}, {-3600.25, -0.25}, {180.0, 180.0},
  };
  for (const Case& c : degrees) {
    EXPECT_NEAR(c.expected, mapToMinus180to180Degrees(c.angle), 1e-9) << c.angle;
  }
  // Both ends of the range are allowed, since rounding may decide on which one an odd multiple of
  // pi lands.
  for (double huge :
       {pi, -pi, 3 * pi, 1e300, -1e300, 1e17, 123456789.123, std::numeric_limits<double>::max()}) {
    const double r = mapToMinusPItoPI(huge);
    EXPECT_TRUE(r >= -pi && r <= pi) << huge << " gave " << r;
    const double d = mapToMinus180to180Degrees(huge);
    EXPECT_TRUE(d >= -180.0 && d <= 180.0) << huge << " gave " << d;
  }
  const double inf = std::numeric_limits<double>::infinity();
  // NaN and the infinities have no place within a turn, so the result is NaN and not some angle in
  // range.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
    EXPECT_TRUE(std::isnan(mapToMinusPItoPI(bad))) << bad;
    EXPECT_TRUE(std::isnan(mapToMinus180to180Degrees(bad))) << bad;
  }
}
