/*
 * Checks linear interpolation over a curve of points in two ways: against a hand-written table,
 * and against a Python reference script. The second test builds curves from a fixed number
 * sequence, evaluates them here, and writes knots, queries and results as one JSON object per
 * curve. That text goes to runPythonCheck, whose exit code decides the test.
 */
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PythonCheck.h"
#include "tyk/core/PointF.h"
#include "tyk/core/Vector.h"
#include "tyk/core/linearapproximator.h"

using namespace tyk::core;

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
  // Outside the curve the nearest end's y is expected, and an empty curve gives 0. Where two
  // points share x = 1, the later one wins at x = 1 itself (20), while 0.5 still runs towards the
  // earlier one (5) and 1.5 starts from the later one (25).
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
  const std::vector<PointF> plain = {{0, 0}, {4, 8}};
  EXPECT_DOUBLE_EQ(6.0, linearapproximator(plain.begin(), plain.end(), 3.0));
}

namespace {

std::string number(double v) {
  // Seventeen significant digits let a double survive the trip through text unchanged. The quotes
  // make each number a JSON string.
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
  auto next = [&state]() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The shift leaves 53 bits, and the divisor is 2 to the 53rd, so the result lies in [0, 1) and
    // is exact as a double.
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  std::string input;
  for (int n : {1, 2, 3, 5, 17, 100}) {
    Vector<PointF> points;
    std::vector<double> xp, fp, x, y;
    double px = -50.0 * next();
    for (int i = 0; i < n; ++i) {
      // The 0.001 keeps the knots strictly ascending even when next() returns 0.
      px += 0.001 + 10.0 * next();
      const double py = 200.0 * next() - 100.0;
      points.append(PointF(px, py));
      xp.push_back(px);
      fp.push_back(py);
    }
    for (int i = 0; i < n; ++i) {
      x.push_back(xp[i]);
      if (i + 1 < n) {
        x.push_back(0.5 * (xp[i] + xp[i + 1]));
      }
    }
    x.push_back(xp.front() - 1.0);
    x.push_back(xp.back() + 1.0);
    for (int i = 0; i < 50; ++i) {
      // Spreads the queries from 5 below the first knot to 5 above the last, so some can fall
      // outside the curve.
      x.push_back(xp.front() - 5.0 + (xp.back() - xp.front() + 10.0) * next());
    }
    for (double q : x) {
      y.push_back(linearapproximator(points, q));
    }
    input += "{\"xp\":" + jsonList(xp) + ",\"fp\":" + jsonList(fp) + ",\"x\":" + jsonList(x) +
             ",\"y\":" + jsonList(y) + "}\n";
  }
  const PythonCheckResult result = runPythonCheck("interp_check.py", input);
  EXPECT_EQ(0, result.exitCode) << result.output;
}
