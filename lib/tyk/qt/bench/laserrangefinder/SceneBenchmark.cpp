// A new scan of 1,080 ranges shown by a scene that already shows one with the same limits: the
// dots are repositioned and recoloured, grid and angle lines stay.
#include <benchmark/benchmark.h>

#include "LaserBenchSupport.h"
#include "tyk/qt/laserrangefinder/Scene.h"

namespace {

using namespace tyk::qt::laserrangefinder::bench;

// An earlier build of this scene took 0.8 ms.
const double kPrototypeMs = 0.8;
const double kLimitMs = 3.0;

void BM_LaserSceneSetData(benchmark::State& state) {
  tyk::qt::laserrangefinder::Scene scene;
  const tyk::core::LaserScanMessage scans[] = {roomScan(0.0f), roomScan(1.0f)};
  scene.setData(scans[1]);
  int i = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    scene.setData(scans[i++ & 1]);
  }
  state.counters["set_data_ms"] =
      state.iterations() ? millisecondsSince(start) / double(state.iterations()) : 0.0;
  state.counters["prototype_ms"] = kPrototypeMs;
  state.counters["limit_ms"] = kLimitMs;
}
BENCHMARK(BM_LaserSceneSetData)->Unit(benchmark::kMillisecond);

} // namespace
