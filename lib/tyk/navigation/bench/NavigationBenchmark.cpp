/*
 * Measures what angle normalisation, path start, driver updates and obstacle avoidance cost.
 * Paths, curves and the first pose are prepared outside the timed loops, and the two update
 * benchmarks feed a moving pose so that the driver keeps having work to do. DoNotOptimize keeps
 * the compiler from dropping results that nobody reads.
 */
#include <vector>

#include <benchmark/benchmark.h>

#include "tyk/math/Geometry2d.h"
#include "tyk/navigation/Path.h"
#include "tyk/navigation/PathDriver.h"
#include "tyk/navigation/PositionDriver.h"

using tyk::core::PointF;
using tyk::navigation::Path;
using tyk::navigation::PathDriver;
using tyk::navigation::Pose;
using tyk::navigation::PositionDriver;
typedef tyk::core::Vector<PointF> Curve;

namespace {

Curve makeCurve(std::initializer_list<PointF> points) { return Curve(points.begin(), points.end()); }

// 1,000 poses 10 mm apart along the x axis, with a small zigzag so every pose is a corner.
Path longPath() {
  std::vector<Pose> poses;
  for (int i = 1; i <= 1000; ++i)
    poses.push_back(Pose(10.0f * i, (i % 2) ? 1.0f : -1.0f));
  return Path(poses.begin(), poses.end());
}

void configure(PathDriver& driver) {
  driver.set_v_dphi_vector(makeCurve({{0, 300}, {20, 300}, {60, 0}}));
  driver.set_omega_dphi_vector(makeCurve({{0, 0}, {1, 5}, {45, 90}}));
  driver.set_v_dn_vector(makeCurve({{0, 100}, {300, 300}}));
  driver.set_v_alpha_vector(makeCurve({{0, 100}, {180, 300}}));
  // Two points with the same x make a jump, here from 0 to 40 at 5 mm.
  driver.set_v_d_vector(makeCurve({{0, 0}, {5, 0}, {5, 40}, {300, 300}}));
  driver.set_dp_alpha_vector(makeCurve({{0, 30}, {180, 50}}));
  driver.set_dp_dn_vector(makeCurve({{0, 20}, {300, 50}}));
}

void normAngle(benchmark::State& state, float angle) {
  for (auto _ : state) {
    // Treating the input as changed stops the compiler from folding the call on a constant angle
    // into a constant.
    benchmark::DoNotOptimize(angle);
    benchmark::DoNotOptimize(tyk::math::geometry2d::normAngle(angle));
  }
}
// The angles run from a fraction of a turn to nearly the largest float, so a cost that grows with
// the number of turns would show.
BENCHMARK_CAPTURE(normAngle, ordinary, -0.1f);
BENCHMARK_CAPTURE(normAngle, two_turns, 14.0f);
BENCHMARK_CAPTURE(normAngle, million, 1e6f);
BENCHMARK_CAPTURE(normAngle, huge, 3e38f);

void pathDriverStart(benchmark::State& state) {
  const Path path = longPath();
  PathDriver driver;
  configure(driver);
  driver.setActualPose(Pose(0, 0, 0));
  for (auto _ : state) {
    driver.start(path);
    benchmark::DoNotOptimize(driver.dp());
  }
}
BENCHMARK(pathDriverStart)->Unit(benchmark::kMicrosecond);

// The robot moves 1 mm along the path per cycle, so the target changes segment every tenth cycle.
void pathDriverUpdate(benchmark::State& state) {
  const Path path = longPath();
  PathDriver driver;
  configure(driver);
  float x = 0.0f;
  driver.setActualPose(Pose(x, 0, 0));
  driver.start(path);
  for (auto _ : state) {
    x += 1.0f;
    // The path ends at x = 10000. Going back to the start before that keeps the driver from
    // finishing, after which an update would do next to nothing. The restart is kept out of the
    // measured time.
    if (x > 9900.0f) {
      state.PauseTiming();
      x = 0.0f;
      driver.setActualPose(Pose(x, 0, 0));
      driver.start(path);
      state.ResumeTiming();
    }
    driver.setActualPose(Pose(x, 0.5f, 0));
    driver.update();
    benchmark::DoNotOptimize(driver.velocity());
  }
}
BENCHMARK(pathDriverUpdate);

void positionDriverUpdate(benchmark::State& state) {
  PositionDriver driver;
  driver.setTarget(Pose(1000, 500, 1));
  driver.setActualPose(Pose(0, 0, 0));
  driver.start(PositionDriver::DriveAndTurn);
  float x = 0.0f;
  for (auto _ : state) {
    // The target stays at least 500 mm to the side of this sawtooth between 0 and about 900, so
    // the position is not reached and the velocity stays live.
    x = x > 900.0f ? 0.0f : x + 0.1f;
    driver.setActualPose(Pose(x, 0, 0));
    driver.update();
    benchmark::DoNotOptimize(driver.velocity());
  }
}
BENCHMARK(positionDriverUpdate);

// 1,000 poses 10 mm apart straight through an obstacle of radius 500: about 100 poses inside are
// dropped and an arc is inserted.
void avoidObstacle(benchmark::State& state) {
  std::vector<Pose> poses;
  // At y = 20 the circle cuts the line over about 999 mm, hence the 100 poses inside.
  for (int i = 0; i < 1000; ++i)
    poses.push_back(Pose(-5000.0f + 10.0f * i, 20.0f));
  const Path path(poses.begin(), poses.end());
  for (auto _ : state)
    benchmark::DoNotOptimize(tyk::navigation::avoidObstacle(path, Pose(0, 0), 500.0f, 0.1f));
}
BENCHMARK(avoidObstacle)->Unit(benchmark::kMicrosecond);

} // namespace
