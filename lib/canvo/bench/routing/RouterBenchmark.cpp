// Routing transactions on the corpus scenes: a full transaction (search and nudging) of a freshly
// built scene, and the transaction after one block of the near scene moved.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <sys/resource.h>

#include "SceneFile.h"

using canvo::routing::testing::LoadedScene;
using canvo::routing::testing::SceneFile;

namespace {

// Times routing transactions on scene files read by name from the corpus directory.
// fullTransaction() builds a new scene for every iteration outside the timed part, while
// afterMove() keeps one routed scene and applies a move before each transaction. Both sum a steady
// clock around transaction() alone and hand the total to report(), which turns it into counters.
SceneFile scene(const std::string& name) {
  return SceneFile::load(std::string(ROUTING_CORPUS_DIR) + "/" + name + ".json");
}

// ru_maxrss counts kilobytes on Linux, so 204800 becomes 200. It is the peak of the whole process
// and never falls, so a figure includes the benchmarks run before.
double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// `changed` is the count from the last iteration, not a sum, while `seconds` covers all of them.
void report(benchmark::State& state, double seconds, std::size_t changed) {
  const double runs = static_cast<double>(state.iterations());
  state.counters["ms_per_transaction"] = 1000.0 * seconds / runs;
  state.counters["routes_changed"] = static_cast<double>(changed);
  state.counters["peak_rss_mb"] = peakMegabytes();
}

void fullTransaction(benchmark::State& state, const std::string& name) {
  const SceneFile file = scene(name);
  double seconds = 0.0;
  std::size_t changed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<LoadedScene> loaded(new LoadedScene(file));
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    changed = loaded->transaction();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    loaded.reset();
    state.ResumeTiming();
  }
  report(state, seconds, changed);
}

void afterMove(benchmark::State& state, const std::string& name) {
  SceneFile file = scene(name);
  LoadedScene loaded(file);
  // Routes the untouched scene once, so the timed transactions only have the move to deal with.
  loaded.transaction();
  double seconds = 0.0;
  std::size_t changed = 0;
  for (auto _ : state) {
    // Back and forth, so every transaction has a move to route.
    loaded.applyMove();
    const auto start = std::chrono::steady_clock::now();
    changed = loaded.transaction();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    // Negated for the next round: an offset of 40 becomes -40, then 40 again.
    file.moveX = -file.moveX;
    file.moveY = -file.moveY;
    state.ResumeTiming();
  }
  report(state, seconds, changed);
}

} // namespace

BENCHMARK_CAPTURE(fullTransaction, grid50_80, std::string("grid50_80"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fullTransaction, grid200_300_near, std::string("grid200_300_near"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fullTransaction, grid200_300_random, std::string("grid200_300_random"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fullTransaction, grid2000_3000_near, std::string("grid2000_3000_near"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(afterMove, grid200_300_near_move, std::string("grid200_300_near_move"))
    ->Unit(benchmark::kMillisecond);
