#include "morlin/sdf/sched/SDFValidScheduler.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <unordered_map>

#include <boost/integer/common_factor_rt.hpp>

#include "morlin/model/SDFInconsistentGraph.h"
#include "morlin/sdf/sched/SDFScheduleNode.h"

namespace morlin {
namespace sdf {

namespace {

typedef boost::rational<int> Rational;

/// value * mul / div, reduced; a result that leaves the 32-bit range makes the graph
/// unschedulable rather than wrapping.
Rational scaled(const Rational& value, std::uint32_t mul, std::uint32_t div) {
  if (mul == 0 || div == 0) {
    throw SDFInconsistentGraph();
  }
  std::int64_t num = static_cast<std::int64_t>(value.numerator()) * mul;
  std::int64_t den = static_cast<std::int64_t>(value.denominator()) * div;
  const std::int64_t g = boost::integer::gcd(num, den);
  num /= g;
  den /= g;
  if (num > std::numeric_limits<int>::max() || den > std::numeric_limits<int>::max()) {
    throw SDFInconsistentGraph();
  }
  return Rational(static_cast<int>(num), static_cast<int>(den));
}

/// a * b, refused beyond the 32-bit signed range.
std::int64_t checkedProduct(std::int64_t a, std::int64_t b) {
  const std::int64_t p = a * b; // both factors fit in 32 bits, so this cannot overflow
  if (p > std::numeric_limits<int>::max()) {
    throw SDFInconsistentGraph();
  }
  return p;
}

/// Propagates value from v to every unit reachable with edge directions ignored whose count is
/// still 0, depth first, and lists the units it counted. An explicit stack instead of recursion,
/// so a long chain cannot exhaust the call stack; a count is set when its unit is reached, so
/// each unit is expanded once.
template <typename Table>
void propagate(const SDFGraphView& view, Table& reps, SDFvertex v, const Rational& value,
               std::vector<std::uint64_t>& members) {
  reps[view[v].index] = value;
  members.push_back(view[v].index);
  std::vector<SDFvertex> stack{v};
  std::vector<SDFvertex> next;
  while (!stack.empty()) {
    const SDFvertex u = stack.back();
    stack.pop_back();
    const Rational count = reps[view[u].index];
    next.clear();
    const auto reach = [&](SDFvertex w, std::uint32_t mul, std::uint32_t div) {
      Rational& rw = reps[view[w].index];
      if (rw == 0) {
        rw = scaled(count, mul, div);
        members.push_back(view[w].index);
        next.push_back(w);
      }
    };
    for (const auto& e : boost::make_iterator_range(out_edges(u, view))) {
      reach(target(e, view), view[e].production, view[e].consumption);
    }
    for (const auto& e : boost::make_iterator_range(in_edges(u, view))) {
      reach(source(e, view), view[e].consumption, view[e].production);
    }
    // Reversed, so the first neighbour is expanded first, as a recursive walk would.
    stack.insert(stack.end(), next.rbegin(), next.rend());
  }
}

} // namespace

void SDFValidScheduler::setReps(const SDFGraphView& view, Repetitions& reps, SDFvertex v,
                                const Rational& value) const {
  std::vector<std::uint64_t> members;
  propagate(view, reps, v, value, members);
}

void SDFValidScheduler::computeRepetitions(const SDFGraphView& view, Repetitions& reps) const {
  // Worked out in a hash table, which the walk looks up for every edge, and handed over whole.
  std::unordered_map<std::uint64_t, Rational> table;
  for (const auto v : boost::make_iterator_range(vertices(view))) {
    table[view[v].index] = 0;
  }
  for (const auto e : boost::make_iterator_range(edges(view))) {
    if (view[e].production == 0 || view[e].consumption == 0) {
      throw SDFInconsistentGraph();
    }
  }
  for (const auto start : boost::make_iterator_range(vertices(view))) {
    if (table[view[start].index] != 0) {
      continue;
    }
    // A new weakly connected part, normalised on its own.
    std::vector<std::uint64_t> members;
    propagate(view, table, start, Rational(1), members);
    std::int64_t lcm = 1;
    for (const auto index : members) {
      const std::int64_t den = table[index].denominator();
      lcm = checkedProduct(lcm / boost::integer::gcd(lcm, den), den);
    }
    std::int64_t gcd = 0;
    for (const auto index : members) {
      const Rational& r = table[index];
      gcd = boost::integer::gcd<std::int64_t>(gcd, checkedProduct(r.numerator(), lcm / r.denominator()));
    }
    for (const auto index : members) {
      const Rational& r = table[index];
      table[index] = Rational(static_cast<int>(checkedProduct(r.numerator(), lcm / r.denominator()) / gcd));
    }
  }
  for (const auto e : boost::make_iterator_range(edges(view))) {
    const auto produced =
        static_cast<std::uint64_t>(table[view[source(e, view)].index].numerator()) * view[e].production;
    const auto consumed =
        static_cast<std::uint64_t>(table[view[target(e, view)].index].numerator()) * view[e].consumption;
    if (produced != consumed) {
      throw SDFInconsistentGraph();
    }
  }
  for (const auto& entry : table) {
    reps[entry.first] = entry.second;
  }
}

void SDFValidScheduler::computeRepetitions(const SDFAdjacencyList& g, Repetitions& reps) const {
  const SDFWholeGraphPredicate all;
  computeRepetitions(SDFGraphView(g, all), reps);
}

SDFValidScheduler::FiringList SDFValidScheduler::firingList(const SDFGraphView& view) const {
  Repetitions reps;
  computeRepetitions(view, reps);

  // Hash tables by vertex index and edge number: the simulation looks them up for every edge it
  // passes. Token counts are 64-bit so that sums of delays cannot wrap.
  std::unordered_map<std::uint64_t, std::uint64_t> tokens;
  for (const auto e : boost::make_iterator_range(edges(view))) {
    tokens[view[e].edgeId.toUnsignedInt()] = view[e].delay;
  }
  std::unordered_map<std::uint64_t, std::uint32_t> counts;
  for (const auto& entry : reps) {
    counts[entry.first] = static_cast<std::uint32_t>(entry.second.numerator());
  }
  std::unordered_map<std::uint64_t, std::uint32_t> pending;
  std::unordered_map<std::uint64_t, std::uint32_t> fired;
  std::deque<SDFvertex> queue;
  const auto count = [&](SDFvertex v) { return counts.at(view[v].index); };
  // Whole firings of v that its input edges hold tokens for, at most limit.
  const auto grantable = [&](SDFvertex v, std::uint32_t limit) {
    std::uint64_t n = limit;
    for (const auto& e : boost::make_iterator_range(in_edges(v, view))) {
      n = std::min<std::uint64_t>(n, tokens.at(view[e].edgeId.toUnsignedInt()) / view[e].consumption);
    }
    return static_cast<std::uint32_t>(n);
  };

  for (const auto v : boost::make_iterator_range(vertices(view))) {
    const std::uint32_t n = grantable(v, count(v));
    if (n > 0) {
      queue.push_back(v);
      pending[view[v].index] = n;
      fired[view[v].index] = 0;
    }
  }

  FiringList result;
  while (!queue.empty()) {
    const SDFvertex v = queue.front();
    queue.pop_front();
    const std::uint64_t index = view[v].index;
    const std::uint32_t n = pending[index];
    result.push_back(Firing{v, n});
    fired[index] += n;
    pending[index] = 0;
    for (const auto& e : boost::make_iterator_range(in_edges(v, view))) {
      const std::uint64_t need = static_cast<std::uint64_t>(view[e].consumption) * n;
      std::uint64_t& held = tokens.at(view[e].edgeId.toUnsignedInt());
      if (need > held) {
        throw SDFInconsistentGraph();
      }
      held -= need;
    }
    for (const auto& e : boost::make_iterator_range(out_edges(v, view))) {
      tokens.at(view[e].edgeId.toUnsignedInt()) += static_cast<std::uint64_t>(view[e].production) * n;
    }
    for (const auto& e : boost::make_iterator_range(out_edges(v, view))) {
      const SDFvertex w = target(e, view);
      const std::uint32_t r = grantable(w, count(w) - fired[view[w].index]);
      std::uint32_t& p = pending[view[w].index];
      if (p < r) {
        queue.push_back(w);
        p = r;
      }
    }
  }

  for (const auto v : boost::make_iterator_range(vertices(view))) {
    if (fired[view[v].index] != count(v)) {
      throw SDFInconsistentGraph();
    }
  }
  return result;
}

SDFValidScheduler::FiringList SDFValidScheduler::firingList(const SDFAdjacencyList& g) const {
  const SDFWholeGraphPredicate all;
  return firingList(SDFGraphView(g, all));
}

} // namespace sdf
} // namespace morlin

namespace morlin {
namespace sdf {

boost::shared_ptr<SDFScheduleNode> SDFValidScheduler::schedule(boost::shared_ptr<SDFGraph> graph) {
  if (!graph) {
    return boost::shared_ptr<SDFScheduleNode>();
  }
  const SDFAdjacencyList& g = adjacencyOf(graph);
  if (num_vertices(g) == 0) {
    return boost::shared_ptr<SDFScheduleNode>();
  }
  const SDFWholeGraphPredicate all;
  return schedule(graph, SDFGraphView(g, all));
}

boost::shared_ptr<SDFScheduleNode> SDFValidScheduler::schedule(boost::shared_ptr<SDFGraph> graph,
                                                               const SDFGraphView& view) {
  const FiringList firings = firingList(view);
  const auto root = SDFScheduleNode::create(programOf(graph), 1);
  for (const auto& firing : firings) {
    root->insert(view[firing.vertex].actor, firing.count);
  }
  return root;
}

} // namespace sdf
} // namespace morlin
