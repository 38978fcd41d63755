// Rescheduling of generated diagrams (repetitions vector and one period's firings), as every
// structural edit does under the program's lock: 50, 200 and 1000 units with 1.5 edges per unit,
// homogeneous (all rates 1) and multi-rate, with delayed feedback edges.
#include <random>

#include <benchmark/benchmark.h>
#include <boost/integer/common_factor_rt.hpp>

#include "morlin/sdf/model/SDFAdjacencyList.h"
#include "morlin/sdf/sched/SDFValidScheduler.h"

namespace {

using namespace morlin::sdf;

/// A chain through all units, forward edges between random pairs and feedback edges carrying
/// one period's tokens, so every diagram is schedulable.
SDFAdjacencyList diagram(int units, bool multiRate) {
  std::mt19937 rng(units);
  SDFAdjacencyList g;
  std::vector<SDFvertex> v;
  std::vector<unsigned> q;
  for (int i = 0; i < units; ++i) {
    SDFvertexBundle b;
    b.index = static_cast<std::uint64_t>(i) + 1;
    v.push_back(add_vertex(b, g));
    q.push_back(multiRate ? std::uniform_int_distribution<unsigned>(1, 4)(rng) : 1);
  }
  const auto connect = [&](int from, int to, bool feedback) {
    const unsigned d = boost::integer::gcd(q[from], q[to]);
    SDFedgeBundle e;
    e.production = q[to] / d;
    e.consumption = q[from] / d;
    e.delay = feedback ? e.consumption * q[to] : 0;
    add_edge(v[from], v[to], e, g);
  };
  for (int i = 0; i + 1 < units; ++i) {
    connect(i, i + 1, false);
  }
  std::uniform_int_distribution<int> pick(0, units - 1);
  for (int i = 0; i < units / 2; ++i) {
    const int a = pick(rng);
    const int b = pick(rng);
    if (a != b) {
      connect(std::min(a, b), std::max(a, b), false);
      if (i % 5 == 0) {
        connect(std::max(a, b), std::min(a, b), true);
      }
    }
  }
  return g;
}

void reschedule(benchmark::State& state, bool multiRate) {
  const SDFAdjacencyList g = diagram(static_cast<int>(state.range(0)), multiRate);
  std::size_t firings = 0;
  for (auto _ : state) {
    const auto list = SDFValidScheduler().firingList(g);
    firings = list.size();
    benchmark::DoNotOptimize(firings);
  }
  state.counters["units"] = static_cast<double>(num_vertices(g));
  state.counters["edges"] = static_cast<double>(num_edges(g));
  state.counters["leaves"] = static_cast<double>(firings);
}

void BM_RescheduleHomogeneous(benchmark::State& state) { reschedule(state, false); }
void BM_RescheduleMultiRate(benchmark::State& state) { reschedule(state, true); }

BENCHMARK(BM_RescheduleHomogeneous)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RescheduleMultiRate)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
