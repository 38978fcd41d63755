// The valid scheduler on the structure of generated diagrams (repetitions vector, one period's
// firings, the schedule tree): 50, 200 and 1000 units with about 1.6 edges per unit, homogeneous
// (all rates 1) and multi-rate, with delayed feedback edges.
#include <benchmark/benchmark.h>

#include "morlin/sdf/model/SDFAdjacencyList.h"
#include "morlin/sdf/sched/SDFScheduleNode.h"
#include "morlin/sdf/sched/SDFValidScheduler.h"
#include "sched/BenchDiagrams.h"

namespace {

using namespace morlin::sdf;

// Builds the graph through v, which keeps vertices in creation order so that the generator's
// zero-based unit numbers index it directly.
SDFAdjacencyList diagram(int units, bool multiRate) {
  SDFAdjacencyList g;
  std::vector<SDFvertex> v;
  for (int i = 0; i < units; ++i) {
    SDFvertexBundle b;
    b.index = static_cast<std::uint64_t>(i) + 1;
    v.push_back(add_vertex(b, g));
  }
  for (const auto& edge : sdfbench::benchDiagram(units, multiRate)) {
    SDFedgeBundle e;
    e.production = edge.production;
    e.consumption = edge.consumption;
    // Feedback edges start with what their target consumes in one period, or the loop could not
    // begin: with counts 4 to 2, consumption is 2 and the delay 2 * 2 = 4.
    e.delay = edge.delay;
    add_edge(v[edge.from], v[edge.to], e, g);
  }
  return g;
}

void reschedule(benchmark::State& state, bool multiRate) {
  // Built once before the loop, so only scheduling is timed; the generator is seeded with the unit
  // count, so repeated runs get the same graph.
  const SDFAdjacencyList g = diagram(static_cast<int>(state.range(0)), multiRate);
  std::size_t firings = 0;
  for (auto _ : state) {
    const SDFWholeGraphPredicate all;
    // The tree is released at the end of each iteration, so its destruction is timed too.
    const auto root = SDFValidScheduler().schedule(nullptr, SDFGraphView(g, all));
    firings = root->getNumChildren();
    benchmark::DoNotOptimize(firings);
  }
  state.counters["units"] = static_cast<double>(num_vertices(g));
  state.counters["edges"] = static_cast<double>(num_edges(g));
  state.counters["leaves"] = static_cast<double>(firings);
}

void BM_RescheduleHomogeneous(benchmark::State& state) { reschedule(state, false); }
// Drawing the counts first advances the generator, so the random edges differ from the homogeneous
// diagram of equal size.
void BM_RescheduleMultiRate(benchmark::State& state) { reschedule(state, true); }

BENCHMARK(BM_RescheduleHomogeneous)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RescheduleMultiRate)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
