/*
 * Checks number handling in three places: reading and ordering version numbers, a moving mean over
 * a fixed number of slots, and linear interpolation along a curve. Most cases are small tables
 * with results worked out by hand. The last test instead generates curves, interpolates them here
 * and passes points, queries and results as JSON lines to a Python script, whose exit code decides
 * the outcome.
 */
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <QString>
#include <gtest/gtest.h>

#include "PythonCheck.h"
#include "tyk/core/PointF.h"
#include "tyk/core/Vector.h"
#include "tyk/core/Version.h"
#include "tyk/core/linearapproximator.h"
#include "tyk/core/memory/MeanBuffer.h"

using namespace tyk::core;
using tyk::core::memory::MeanBuffer;

TEST(VersionTest, ReadsTheTextForm) {
  struct Case {
    const char* text;
    const char* printed;
  };
  // Missing parts count as zero and text after a complete third number is ignored. A bad part is
  // treated by position: "3.x" keeps the 3 and gives 3.0.0, but "3.1.x" gives an empty version. A
  // number too large for its field also gives an empty version, and 0.0.0 is itself the empty one,
  // which prints as no text.
  const Case cases[] = {
      {"3.0.15", "3.0.15"},
      {"3-0-15", "3.0.15"},
      {"3.1", "3.1.0"},
      {"7", "7.0.0"},
      {"3.1.x", ""},
      {"x3.1.2", ""},
      {"", ""},
      {" 3 . 2 . 1", "3.2.1"},
      {"3.0.15-beta", "3.0.15"},
      {"3.x", "3.0.0"},
      {"99999999999.1.1", ""},
      {"0.0.0", ""},
      {"3;1;2", "3.0.0"},
  };
  for (const Case& c : cases) {
    // Starting from 1.2.3 shows that a failed parse clears the old numbers instead of leaving them
    // in place.
    Version v(1, 2, 3);
    v.fromString(c.text);
    EXPECT_EQ(c.printed, v.toString()) << '"' << c.text << '"';
    EXPECT_EQ(std::string(c.printed).empty(), v.isEmpty()) << '"' << c.text << '"';
    EXPECT_EQ(QString(c.printed), Version(QString::fromLatin1(c.text)).toQString()) << '"' << c.text << '"';
  }
  Version v(4, 5, 6);
  // Null text is accepted and clears the version, just as unreadable text does.
  v.fromString(nullptr);
  EXPECT_TRUE(v.isEmpty());
  EXPECT_EQ("", Version().toString());
  EXPECT_EQ("1.2.3", Version(1, 2, 3).toString());
  v = Version(1, 2, 3);
  v.reset();
  EXPECT_TRUE(v.isEmpty());
}

TEST(VersionTest, OrdersByMajorMinorPatch) {
  const Version ascending[] = {Version(),         Version(0, 0, 1), Version(3, 0, 14),
                               Version(3, 0, 15), Version(3, 1, 0), Version(4, 0, 0)};
  const int n = sizeof ascending / sizeof ascending[0];
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      // Every pair is compared in both directions and with itself, so the order must be strict: no
      // version is less than an equal one.
      EXPECT_EQ(i < j, ascending[i] < ascending[j])
          << ascending[i].toString() << " < " << ascending[j].toString();
    }
  }
}

TEST(MeanBufferTest, MovingMean) {
  // The slots start filled with the initial value, so the mean is defined before the first add.
  // One 6 among three 2s then gives 12 / 4 = 3.
  MeanBuffer<float> buffer(4, 2.0f);
  EXPECT_EQ(2.0f, buffer.mean());
  buffer.add(6.0f);
  EXPECT_EQ(3.0f, buffer.mean());
  // Four adds overwrite all four slots, so nothing of the initial value is left in the mean.
  for (int i = 0; i < 4; ++i) {
    buffer.add(6.0f);
  }
  EXPECT_EQ(6.0f, buffer.mean());
  buffer.reset();
  EXPECT_EQ(2.0f, buffer.mean());
}

TEST(MeanBufferTest, Resize) {
  MeanBuffer<float> buffer(4, 2.0f);
  buffer.add(6.0f); // slots 2, 6, 2, 2
  buffer.resize(4);
  EXPECT_EQ(3.0f, buffer.mean());
  buffer.resize(2); // slots 2, 6
  EXPECT_EQ(4.0f, buffer.mean());
  buffer.add(10.0f); // slots 10, 6
  EXPECT_EQ(8.0f, buffer.mean());
  buffer.resize(4); // slots 10, 6, 2, 2
  EXPECT_EQ(5.0f, buffer.mean());
  buffer.add(2.0f); // index 1: slots 10, 2, 2, 2
  EXPECT_EQ(4.0f, buffer.mean());

  MeanBuffer<float> wrapped(4, 0.0f);
  for (float s : {1.0f, 2.0f, 3.0f}) {
    wrapped.add(s); // slots 0, 1, 2, 3 with index 3
  }
  wrapped.resize(2); // index 3 no longer exists: slots 0, 1 with index 0
  EXPECT_EQ(0.5f, wrapped.mean());
  wrapped.add(5.0f); // slot 1
  EXPECT_EQ(2.5f, wrapped.mean());
}

TEST(MeanBufferTest, KeepsAtLeastOneSlot) {
  // A size of zero still gives one slot, so the first add replaces the initial value completely.
  MeanBuffer<float> empty(0, 2.0f);
  EXPECT_EQ(2.0f, empty.mean());
  empty.add(4.0f);
  EXPECT_EQ(4.0f, empty.mean());

  for (int size : {0, -3}) {
    MeanBuffer<float> buffer(3, 1.0f);
    buffer.resize(size);
    EXPECT_EQ(1.0f, buffer.mean()) << size;
    buffer.add(7.0f);
    EXPECT_EQ(7.0f, buffer.mean()) << size;
    // With no slots the mean would be a division by zero, which is why resize() also keeps one
    // slot for zero and negative sizes.
    EXPECT_TRUE(std::isfinite(buffer.mean())) << size;
  }
}

namespace {

Vector<PointF> curve(std::initializer_list<PointF> points) {
  return Vector<PointF>(points.begin(), points.end());
}

} // namespace

TEST(LinearApproximatorTest, Table) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    Vector<PointF> points;
    double x;
    double y;
  };
  // Outside the curve the nearest end's y is used, a single point gives a constant, and an empty
  // curve gives 0. Where two points share an x the later one wins at that x: 1 gives 20, while 0.5
  // gives 5 and 1.5 gives 25 from the segments on either side. A NaN x gives 0 here, not NaN.
  const Case cases[] = {
      {curve({{0, 0}, {10, 100}}), 5, 50},
      {curve({{0, 0}, {10, 100}}), -1, 0},
      {curve({{0, 0}, {10, 100}}), 10, 100},
      {curve({{0, 0}, {10, 100}}), 20, 100},
      {curve({{0, 5}, {10, 100}}), -1, 5},
      {curve({{3, 7}}), -100, 7},
      {curve({{3, 7}}), 3, 7},
      {curve({{3, 7}}), 100, 7},
      {curve({}), 1, 0},
      {curve({{0, 0}, {1, 10}, {1, 20}, {2, 30}}), 1, 20},
      {curve({{0, 0}, {1, 10}, {1, 20}, {2, 30}}), 0.5, 5},
      {curve({{0, 0}, {1, 10}, {1, 20}, {2, 30}}), 1.5, 25},
      {curve({{0, 0}, {10, 100}}), nan, 0},
      {curve({{-2, 4}, {0, 0}, {2, -4}}), -1, 2},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(c.y, linearapproximator(c.points, c.x)) << "x = " << c.x;
    EXPECT_DOUBLE_EQ(c.y, linearapproximator(c.points.constBegin(), c.points.constEnd(), c.x))
        << "x = " << c.x;
  }
  // The iterator form also takes a standard vector: at x = 3 the result is 8 * 3 / 4 = 6.
  const std::vector<PointF> plain = {{0, 0}, {4, 8}};
  EXPECT_DOUBLE_EQ(6.0, linearapproximator(plain.begin(), plain.end(), 3.0));
}

namespace {

// Seventeen significant digits are enough for a double to be read back exactly, so the script
// works on the same values. The number is written inside quotes, as a JSON string.
std::string number(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "\"%.17g\"", v);
  return text;
}

std::string jsonList(const std::vector<double>& values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    out += (i ? "," : "") + number(values[i]);
  }
  return out + "]";
}

} // namespace

TEST(LinearApproximatorTest, MatchesNumpyInterpOnAscendingCurves) {
  // A fixed linear congruential sequence keeps the curves the same on every run.
  unsigned long long state = 12345;
  // The state wraps modulo 2^64 by design. Its top 53 bits divided by 2^53 give a double from 0 up
  // to but not including 1.
  auto next = [&state]() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  std::string input;
  for (int n : {1, 2, 3, 5, 17, 100}) {
    Vector<PointF> points;
    std::vector<double> xp, fp, x, y;
    double px = -50.0 * next();
    for (int i = 0; i < n; ++i) {
      // Each step is at least 0.001, which keeps the x values strictly ascending as numpy's interp
      // requires.
      px += 0.001 + 10.0 * next();
      const double py = 200.0 * next() - 100.0;
      points.append(PointF(px, py));
      xp.push_back(px);
      fp.push_back(py);
    }
    // The queries cover each point, each midpoint, one place beyond either end, and 50 spread from
    // 5 below the curve to 5 above it. For n = 3 that makes 3 + 2 + 2 + 50 = 57.
    for (int i = 0; i < n; ++i) {
      x.push_back(xp[i]);
      if (i + 1 < n) {
        x.push_back(0.5 * (xp[i] + xp[i + 1]));
      }
    }
    x.push_back(xp.front() - 1.0);
    x.push_back(xp.back() + 1.0);
    for (int i = 0; i < 50; ++i) {
      x.push_back(xp.front() - 5.0 + (xp.back() - xp.front() + 10.0) * next());
    }
    for (double q : x) {
      y.push_back(linearapproximator(points, q));
    }
    // Each curve becomes one JSON object on its own line, so a single run of the script checks
    // them all.
    input += "{\"xp\":" + jsonList(xp) + ",\"fp\":" + jsonList(fp) + ",\"x\":" + jsonList(x) +
             ",\"y\":" + jsonList(y) + "}\n";
  }
  const PythonCheckResult result = runPythonCheck("interp_check.py", input);
  EXPECT_EQ(0, result.exitCode) << result.output;
}
