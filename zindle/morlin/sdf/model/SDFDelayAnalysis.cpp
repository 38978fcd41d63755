#include "morlin/sdf/model/SDFDelayAnalysis.h"

#include <deque>
#include <map>
#include <set>

namespace morlin {
namespace sdf {

namespace {

/// The edges without delay, one successor entry per neighbour, self-loops left out (a cycle
/// through two units has at least two vertices).
typedef std::map<SDFvertex, std::set<SDFvertex>> Successors;

Successors delayFreeSuccessors(const SDFAdjacencyList& g) {
  Successors next;
  for (const auto e : boost::make_iterator_range(edges(g))) {
    if (g[e].delay == 0 && source(e, g) != target(e, g)) {
      next[source(e, g)].insert(target(e, g));
    }
  }
  return next;
}

/// Whether to can be reached from from without entering a vertex of avoid.
bool reaches(const Successors& next, SDFvertex from, SDFvertex to, const std::set<SDFvertex>& avoid) {
  std::set<SDFvertex> seen{from};
  std::deque<SDFvertex> queue{from};
  while (!queue.empty()) {
    const SDFvertex u = queue.front();
    queue.pop_front();
    if (u == to) {
      return true;
    }
    const auto it = next.find(u);
    if (it == next.end()) {
      continue;
    }
    for (const SDFvertex w : it->second) {
      if (avoid.count(w) == 0 && seen.insert(w).second) {
        queue.push_back(w);
      }
    }
  }
  return false;
}

/// Extends the simple path ending at u towards to; at to, looks for a way back to the path's
/// start that avoids the path's inner vertices. Both together form an elementary cycle.
bool cycleThrough(const Successors& next, SDFvertex u, SDFvertex from, SDFvertex to,
                  std::set<SDFvertex>& inner, const std::set<SDFvertex>& region) {
  const auto it = next.find(u);
  if (it == next.end()) {
    return false;
  }
  for (const SDFvertex w : it->second) {
    if (w == to) {
      if (reaches(next, to, from, inner)) {
        return true;
      }
    } else if (w != from && region.count(w) != 0 && inner.count(w) == 0) {
      inner.insert(w);
      if (cycleThrough(next, w, from, to, inner, region)) {
        return true;
      }
      inner.erase(w);
    }
  }
  return false;
}

} // namespace

unsigned SDFDelayAnalysis::determineDelay(const SDFAdjacencyList& g, SDFvertex from, SDFvertex to) {
  if (from == to) {
    return 1;
  }
  const Successors next = delayFreeSuccessors(g);
  const std::set<SDFvertex> none;
  if (!reaches(next, from, to, none) || !reaches(next, to, from, none)) {
    return 0;
  }
  // A direct edge closes an elementary cycle with a shortest path back.
  const auto direct = [&](SDFvertex a, SDFvertex b) {
    const auto it = next.find(a);
    return it != next.end() && it->second.count(b) != 0;
  };
  if (direct(from, to) || direct(to, from)) {
    return 1;
  }
  // Otherwise search the simple paths from -> to inside the region that lies on closed
  // delay-free walks through both (reachable from both and reaching both).
  std::set<SDFvertex> region;
  for (const auto v : boost::make_iterator_range(vertices(g))) {
    if (reaches(next, from, v, none) && reaches(next, v, from, none)) {
      region.insert(v);
    }
  }
  std::set<SDFvertex> inner;
  return cycleThrough(next, from, from, to, inner, region) ? 1 : 0;
}

void SDFDelayAnalysis::unneededDelay(const SDFAdjacencyList& g, std::vector<SDFedgeDescriptor>& result) {
  for (const auto e : boost::make_iterator_range(edges(g))) {
    if (g[e].delay == 0) {
      continue;
    }
    const SDFvertex start = target(e, g);
    const SDFvertex goal = source(e, g);
    std::set<SDFvertex> seen{start};
    std::deque<SDFvertex> queue{start};
    bool found = false;
    while (!queue.empty() && !found) {
      const SDFvertex u = queue.front();
      queue.pop_front();
      found = u == goal;
      for (const auto& out : boost::make_iterator_range(out_edges(u, g))) {
        if (seen.insert(target(out, g)).second) {
          queue.push_back(target(out, g));
        }
      }
    }
    if (!found) {
      result.push_back(e);
    }
  }
}

} // namespace sdf
} // namespace morlin
