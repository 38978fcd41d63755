#ifndef TESSIL_GRAPH_JOHNSONALLCYCLES_H
#define TESSIL_GRAPH_JOHNSONALLCYCLES_H

#include "tessil/graph/Graph.h"
#include "tessil/graph/VertexLowerBoundPredicate.h"
#include "tessil/graph/VertexSubsetPredicate.h"
#include "tessil/graph/impl/PairSecondComponentLess.h"

#include <boost/graph/graph_traits.hpp>

#include <cstddef>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace util {
namespace graph {

namespace impl {

template <typename Vertex_t>
void unblock(const Vertex_t& u, std::map<Vertex_t, std::set<Vertex_t>>& blockingLists,
             std::map<Vertex_t, bool>& blocked) {
  blocked[u] = false;
  std::set<Vertex_t>& waiting = blockingLists[u];
  while (!waiting.empty()) {
    const Vertex_t w = *waiting.begin();
    waiting.erase(waiting.begin());
    if (blocked[w]) {
      unblock(w, blockingLists, blocked);
    }
  }
}

/// One step of the search for cycles through start: extends the path by
/// current. A vertex stays blocked until a cycle is found through a vertex it
/// waits for, so dead ends are not walked again.
template <typename View_t, typename Vertex_t>
bool circuit(const Vertex_t& current, const Vertex_t& start, const View_t& view,
             std::map<Vertex_t, std::set<Vertex_t>>& blockingLists, std::vector<Vertex_t>& path,
             std::map<Vertex_t, bool>& blocked, std::set<std::vector<Vertex_t>>& result) {
  bool found = false;
  path.push_back(current);
  blocked[current] = true;

  typename boost::graph_traits<View_t>::out_edge_iterator ei, eend;
  for (boost::tie(ei, eend) = out_edges(current, view); ei != eend; ++ei) {
    const Vertex_t w = target(*ei, view);
    if (w == start) {
      result.insert(path);
      found = true;
    } else if (!blocked[w]) {
      if (circuit(w, start, view, blockingLists, path, blocked, result)) {
        found = true;
      }
    }
  }

  if (found) {
    unblock(current, blockingLists, blocked);
  } else {
    for (boost::tie(ei, eend) = out_edges(current, view); ei != eend; ++ei) {
      blockingLists[target(*ei, view)].insert(current);
    }
  }

  path.pop_back();
  return found;
}

} // namespace impl

/// Adds every elementary cycle of g to result, each once, starting at its
/// vertex of smallest index (a self-loop is a cycle of one vertex), and returns
/// the size of result. The number of cycles can grow exponentially with the
/// graph.
///
/// Each start vertex searches only among the vertices of larger index that can
/// reach it: a cycle through the start lies entirely among them, and the
/// search no longer walks the acyclic rest of a diagram once per start vertex.
template <typename Graph_t, typename Vertex_t, typename VertexIndex_t>
unsigned int johnson_all_cycles(const Graph_t& g, std::set<std::vector<Vertex_t>>& result) {
  using Edge_t = typename boost::graph_traits<Graph_t>::edge_descriptor;
  using Subset_t = filter::VertexSubsetPredicate<Graph_t, Vertex_t, VertexIndex_t, Edge_t>;
  using LowerBound_t = filter::VertexLowerBoundPredicate<Graph_t, Vertex_t, VertexIndex_t, Edge_t>;
  using View_t = filter::Graph<Graph_t, Vertex_t, Edge_t>;

  std::set<std::pair<Vertex_t, VertexIndex_t>, impl::PairSecondComponentLess> starts;
  std::map<Vertex_t, std::vector<Vertex_t>> predecessors;
  typename boost::graph_traits<Graph_t>::vertex_iterator vi, vend;
  for (boost::tie(vi, vend) = vertices(g); vi != vend; ++vi) {
    starts.insert(std::make_pair(*vi, g[*vi].index));
    typename boost::graph_traits<Graph_t>::out_edge_iterator ei, eend;
    for (boost::tie(ei, eend) = out_edges(*vi, g); ei != eend; ++ei) {
      predecessors[target(*ei, g)].push_back(*vi);
    }
  }

  std::vector<Vertex_t> path;
  std::map<Vertex_t, bool> blocked;
  std::map<Vertex_t, std::set<Vertex_t>> blockingLists;
  std::vector<Vertex_t> pending;
  // Vertices of the start's index or larger.
  std::size_t remaining = starts.size() + 1;
  for (const auto& start : starts) {
    --remaining;
    std::set<VertexIndex_t> reaching{start.second};
    pending.assign(1, start.first);
    while (!pending.empty()) {
      const Vertex_t v = pending.back();
      pending.pop_back();
      const auto preds = predecessors.find(v);
      if (preds == predecessors.end()) {
        continue;
      }
      for (const Vertex_t& p : preds->second) {
        if (g[p].index >= start.second && reaching.insert(g[p].index).second) {
          pending.push_back(p);
        }
      }
    }

    // When every remaining vertex reaches the start, the bound is the cheaper test.
    const Subset_t subset(&g, reaching);
    const LowerBound_t lowerBound(&g, start.second);
    const View_t view(g,
                      reaching.size() == remaining
                          ? static_cast<const filter::FilterPredicate<Graph_t, Vertex_t, Edge_t>&>(lowerBound)
                          : subset);
    // Absent marks read as unblocked and absent lists as empty.
    blocked.clear();
    blockingLists.clear();
    impl::circuit(start.first, start.first, view, blockingLists, path, blocked, result);
  }
  return static_cast<unsigned int>(result.size());
}

} // namespace graph
} // namespace util

#endif
