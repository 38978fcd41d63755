// The editor's add-delay question on a 100-unit diagram with ten delay-free feedback loops and
// on a 12-unit complete graph (where enumerating every elementary cycle would not end in time).
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "morlin/sdf/model/SDFAdjacencyList.h"
#include "morlin/sdf/model/SDFDelayAnalysis.h"

namespace {

using namespace morlin::sdf;

struct Diagram {
  SDFAdjacencyList g;
  std::vector<SDFvertex> v;

  explicit Diagram(int units) {
    for (int i = 0; i < units; ++i) {
      SDFvertexBundle b;
      b.index = static_cast<std::uint64_t>(i) + 1;
      v.push_back(add_vertex(b, g));
    }
  }
  void edge(int from, int to, unsigned delay = 0) {
    SDFedgeBundle e;
    e.production = e.consumption = 1;
    e.delay = delay;
    add_edge(v[from], v[to], e, g);
  }
};

void BM_DetermineDelayFeedbackLoops(benchmark::State& state) {
  Diagram d(100);
  for (int i = 0; i + 1 < 100; ++i) {
    d.edge(i, i + 1);
  }
  for (int loop = 0; loop < 10; ++loop) {
    d.edge(loop * 10 + 9, loop * 10); // ten loops, each over ten units
  }
  unsigned answer = 0;
  for (auto _ : state) {
    answer = SDFDelayAnalysis::determineDelay(d.g, d.v[95], d.v[91]);
    benchmark::DoNotOptimize(answer);
  }
  state.counters["answer"] = answer;
}

void BM_DetermineDelayCompleteGraph(benchmark::State& state) {
  // range(0) = 0: every edge delay-free; 1: every edge delayed but the ring 0 -> 1 -> ... -> 0,
  // so the answer needs a search past the direct edges.
  Diagram d(12);
  for (int i = 0; i < 12; ++i) {
    for (int j = 0; j < 12; ++j) {
      if (i != j) {
        d.edge(i, j, state.range(0) == 1 && j != (i + 1) % 12 ? 1 : 0);
      }
    }
  }
  unsigned answer = 0;
  for (auto _ : state) {
    answer = SDFDelayAnalysis::determineDelay(d.g, d.v[0], d.v[6]);
    benchmark::DoNotOptimize(answer);
  }
  state.counters["answer"] = answer;
}

BENCHMARK(BM_DetermineDelayFeedbackLoops)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DetermineDelayCompleteGraph)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
