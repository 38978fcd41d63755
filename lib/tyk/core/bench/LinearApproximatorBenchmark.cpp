/*
 * Times linearapproximator() on a curve of 100 points with x from 0 to 990.
 */
#include <benchmark/benchmark.h>

#include "tyk/core/PointF.h"
#include "tyk/core/Vector.h"
#include "tyk/core/linearapproximator.h"

using namespace tyk::core;

namespace {

void LinearApproximator100(benchmark::State& state) {
  Vector<PointF> curve;
  for (int i = 0; i < 100; ++i) {
    curve.append(PointF(i * 10.0, i * i * 0.5));
  }
  double x = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(linearapproximator(curve, x));
    x += 7.3;
    // Restarts x between -10 and -2.7, so inputs beyond both ends are covered.
    if (x > 1000.0) {
      x -= 1010.0;
    }
  }
}
BENCHMARK(LinearApproximator100);

} // namespace
