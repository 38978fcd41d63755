#ifndef MORLIN_BENCH_SDF_SCHED_BENCHDIAGRAMS_H
#define MORLIN_BENCH_SDF_SCHED_BENCHDIAGRAMS_H

#include <algorithm>
#include <random>
#include <vector>

#include <boost/integer/common_factor_rt.hpp>

namespace sdfbench {

struct BenchEdge {
  int from;
  int to;
  unsigned production;
  unsigned consumption;
  unsigned delay;
};

/// The edges of a generated diagram of `units` units: a chain through all of them, forward edges
/// between random pairs and feedback edges carrying one period's tokens, so that every diagram
/// is schedulable; about 1.6 edges per unit. Multi-rate diagrams draw hidden counts 1..4 and
/// derive the rates from them; homogeneous ones have all rates 1. At most `maxInputs` edges end
/// at one unit.
inline std::vector<BenchEdge> benchDiagram(int units, bool multiRate, int maxInputs = 1 << 30) {
  std::mt19937 rng(static_cast<unsigned>(units));
  std::vector<unsigned> q;
  for (int i = 0; i < units; ++i) {
    q.push_back(multiRate ? std::uniform_int_distribution<unsigned>(1, 4)(rng) : 1);
  }
  std::vector<int> inputs(static_cast<std::size_t>(units), 0);
  std::vector<BenchEdge> edges;
  const auto connect = [&](int from, int to, bool feedback) {
    if (inputs[static_cast<std::size_t>(to)] >= maxInputs) {
      return;
    }
    ++inputs[static_cast<std::size_t>(to)];
    const unsigned d = boost::integer::gcd(q[from], q[to]);
    const unsigned production = q[to] / d;
    const unsigned consumption = q[from] / d;
    edges.push_back({from, to, production, consumption, feedback ? consumption * q[to] : 0});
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
  return edges;
}

} // namespace sdfbench

#endif
