// The Path Driver block's step on a 1000-pose path with seven 100-point curves (inputs unchanged,
// all curves new at every step, "restart" held true) beside the controller's own update, and the
// Position Driver block's step beside its controller's update. Counters: allocations_per_step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "BlockHarness.h"
#include "PathDriver.h"
#include "PositionDriver.h"
#include "plugin/bench/AllocationCounter.h"
#include "tyk/core/PointF.h"
#include "tyk/core/Vector.h"
#include "tyk/navigation/Path.h"
#include "tyk/navigation/PathDriver.h"
#include "tyk/navigation/PositionDriver.h"
#include "tyk/navigation/Pose.h"

namespace {

using blocktest::BlockHarness;
using tyk::core::PointF;
using tyk::core::variant::Variant;
using tyk::navigation::Path;
using tyk::navigation::Pose;
typedef tyk::core::Vector<PointF> Curve;

/// 100 points rising from y0 to y1 over x from 0 to xEnd.
Curve curve(double xEnd, double y0, double y1) {
  // No line here removes duplicates or sorts; the points come out in rising x because every caller
  // passes a positive xEnd.
  Curve c;
  for (int i = 0; i < 100; ++i) {
    // Dividing by 99 makes the last of the 100 points land on t = 1. curve(180, 300, 0) therefore
    // runs from (0, 300) to exactly (180, 0), with i = 49 at about (89.1, 151.5).
    const double t = i / 99.0;
    c.append(PointF(t * xEnd, y0 + t * (y1 - y0)));
  }
  return c;
}

/// The seven curves in the block's order, with slightly different values for `variant`.
struct Curves {
  explicit Curves(int variant) {
    // Variant 0 gives the factor 1.0 and variant 1 gives 1.01, so values[0] starts at 300 or at
    // 303. Each of the seven curves has the factor in one of its end values, so no curve is the
    // same in both variants.
    const double v = 1.0 + 0.01 * variant;
    values[0] = Variant(curve(180, 300 * v, 0));
    values[1] = Variant(curve(180, 0, 90 * v));
    values[2] = Variant(curve(1000, 100 * v, 300));
    values[3] = Variant(curve(180, 100 * v, 300));
    values[4] = Variant(curve(1000, 0, 300 * v));
    values[5] = Variant(curve(180, 100 * v, 200));
    values[6] = Variant(curve(1000, 50 * v, 200));
  }
  void setOn(BlockHarness& block) const {
    // The index ties values[i] to curveInputs[i]. BM_PathDriverUpdate picks its setters by the
    // same index, so a change of order has to be made there as well.
    for (int i = 0; i < 7; ++i) {
      block.host().inputs[kavrik::units::navigation::PathDriver::curveInputs[i]] = values[i];
    }
  }
  Variant values[7];
};

/// A zig-zag of 1000 poses, 100 mm apart.
Path longPath() {
  Path path;
  for (int i = 1; i <= 1000; ++i) {
    // The first poses are (100, 50), (200, -50) and (300, 50). The path thus begins ahead of the
    // actual pose (0, 0, 0) that the benchmarks set, and changes direction at every inner pose.
    path.append(Pose(100.0f * i, (i % 2) ? 50.0f : -50.0f));
  }
  return path;
}

// Common setup of the three Path Driver block benchmarks. It returns a block that is started and
// has made one step, with "restart" false, so the callers differ only in what they do to the
// inputs afterwards.
BlockHarness pathDriverBlock(const Curves& curves) {
  BlockHarness block = BlockHarness::of<kavrik::units::navigation::PathDriver>();
  block.host().recording = false;
  curves.setOn(block);
  // Both prefixes get the same four settings, under names such as "v_cc_raisetime" and
  // "omega_cc_raisetime".
  for (const char* prefix : {"v", "omega"}) {
    const std::string p(prefix);
    tyk::core::Vector<float> range;
    range.append(0.0f);
    range.append(1.0f);
    block.set({{p + "_cc_raisetime", Variant(1000.0f)},
               {p + "_cc_range", Variant(range)},
               {p + "_cc_delta_dphi", Variant(30.0f)},
               {p + "_cc_reset_min", Variant(0.5f)}});
  }
  block.set(
      {{"actual_pose", Variant(Pose(0, 0, 0))}, {"path", Variant(longPath())}, {"restart", Variant(false)}});
  block.start();
  // The first step is made here, outside the timed loop, so what it does once for a new path and
  // new curves enters neither the time nor the allocation count.
  block.step();
  return block;
}

// The caller must take `before` after its setup and directly ahead of the loop, since every
// allocation from then on is counted. kAvgIterations divides the difference by the iterations:
// 5000 allocations in 1000 iterations are reported as 5.
void countAllocations(benchmark::State& state, std::size_t before) {
  state.counters["allocations_per_step"] = benchmark::Counter(
      static_cast<double>(plugin_bench::allocations() - before), benchmark::Counter::kAvgIterations);
}

// No input is touched inside the loop, which makes this the baseline for the two benchmarks below
// that change curves or hold "restart".
void BM_PathDriverBlockStepUnchanged(benchmark::State& state) {
  const Curves curves(0);
  BlockHarness block = pathDriverBlock(curves);
  plugin::simulation::Unit& unit = *block.unit();
  const std::size_t before = plugin_bench::allocations();
  for (auto _ : state) {
    unit.step();
  }
  countAllocations(state, before);
}
BENCHMARK(BM_PathDriverBlockStepUnchanged);

void BM_PathDriverUpdate(benchmark::State& state) {
  const Curves curves(0);
  tyk::navigation::PathDriver driver;
  // The controller gets the curves of variant 0, the same ones the unchanged block runs on, so the
  // two results can be set side by side.
  driver.set_v_dphi_vector(curves.values[0].get<Curve>());
  driver.set_omega_dphi_vector(curves.values[1].get<Curve>());
  driver.set_v_dn_vector(curves.values[2].get<Curve>());
  driver.set_v_alpha_vector(curves.values[3].get<Curve>());
  driver.set_v_d_vector(curves.values[4].get<Curve>());
  driver.set_dp_alpha_vector(curves.values[5].get<Curve>());
  driver.set_dp_dn_vector(curves.values[6].get<Curve>());
  driver.setActualPose(Pose(0, 0, 0));
  driver.start(longPath());
  const std::size_t before = plugin_bench::allocations();
  for (auto _ : state) {
    driver.update();
    // Without this use of the result the compiler could drop the reading of the velocity.
    benchmark::DoNotOptimize(driver.velocity());
  }
  countAllocations(state, before);
}
BENCHMARK(BM_PathDriverUpdate);

void BM_PathDriverBlockStepAllCurvesNew(benchmark::State& state) {
  // Two sets of values, taken in turn, so that every curve carries a new stamp at every step.
  const Curves sets[2] = {Curves(0), Curves(1)};
  BlockHarness block = pathDriverBlock(sets[0]);
  plugin::simulation::Unit& unit = *block.unit();
  int turn = 0;
  const std::size_t before = plugin_bench::allocations();
  for (auto _ : state) {
    // The setup has already stepped with sets[0], so the first iteration must bring sets[1]. The
    // turns go 1, 0, 1, 0, and no step sees the set of the step before it.
    turn ^= 1;
    // Handing over the curves lies inside the timed loop, so its time and allocations are part of
    // the result. Building them does not, as both sets are made beforehand.
    sets[turn].setOn(block);
    unit.step();
  }
  countAllocations(state, before);
}
BENCHMARK(BM_PathDriverBlockStepAllCurvesNew);

void BM_PathDriverBlockStepRestartHeld(benchmark::State& state) {
  const Curves curves(0);
  BlockHarness block = pathDriverBlock(curves);
  // Set after the setup's step, which ran with false. The first timed step sees the change to
  // true, and the later ones see the value held.
  block.set("restart", Variant(true));
  plugin::simulation::Unit& unit = *block.unit();
  const std::size_t before = plugin_bench::allocations();
  for (auto _ : state) {
    unit.step();
  }
  countAllocations(state, before);
}
BENCHMARK(BM_PathDriverBlockStepRestartHeld);

Curve points(std::initializer_list<PointF> list) { return Curve(list.begin(), list.end()); }

// Two points at the same x make a jump: at 2 the value goes from 0 to 40, then rises to 50 at 30
// and to 300 at 100. Block and controller benchmarks share both curves.
const Curve positionV = points({{0, 0}, {2, 0}, {2, 40}, {30, 50}, {100, 300}});
const Curve positionOmega = points({{0, 0}, {0.5, 0}, {0.5, 10}, {20, 50}});

void BM_PositionDriverBlockStep(benchmark::State& state) {
  BlockHarness block = BlockHarness::of<kavrik::units::navigation::PositionDriver>();
  block.host().recording = false;
  block.set({{"restart", Variant(false)},
             {"movement", Variant(1)},
             {"vramp", Variant(500.0f)},
             {"omegaramp", Variant(500.0f)},
             {"vpoints", Variant(positionV)},
             {"omegapoints", Variant(positionOmega)},
             {"xset", Variant(600.0)},
             {"yset", Variant(300.0)},
             {"phiset", Variant(90.0)},
             {"xactual", Variant(0.0)},
             {"yactual", Variant(0.0)},
             {"phiactual", Variant(0.0)}});
  block.start();
  plugin::simulation::Unit& unit = *block.unit();
  // No step is made ahead of the loop here, so the first one is counted too, as in the
  // controller's benchmark below.
  const std::size_t before = plugin_bench::allocations();
  for (auto _ : state) {
    unit.step();
  }
  countAllocations(state, before);
}
BENCHMARK(BM_PositionDriverBlockStep);

void BM_PositionDriverUpdate(benchmark::State& state) {
  tyk::navigation::PositionDriver driver;
  driver.setVVector(positionV);
  driver.setOmegaVector(positionOmega);
  // The same target as the block's xset, yset and phiset: the pose holds its orientation in
  // radians, and 90 degrees are 1.5707964.
  driver.setTarget(Pose(600, 300, 1.5707964f));
  driver.setActualPose(Pose(0, 0, 0));
  driver.start(tyk::navigation::PositionDriver::DriveAndTurn);
  const std::size_t before = plugin_bench::allocations();
  // The actual pose is not moved between updates, so the loop measures the controller at the start
  // of its way, not along it.
  for (auto _ : state) {
    driver.update();
    benchmark::DoNotOptimize(driver.omega());
  }
  countAllocations(state, before);
}
BENCHMARK(BM_PositionDriverUpdate);

} // namespace
