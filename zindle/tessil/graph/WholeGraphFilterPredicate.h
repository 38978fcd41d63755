/*
 * Accepts every vertex and edge without reading a graph, which is why the base can be given a null
 * one.
 */
#ifndef TESSIL_GRAPH_WHOLEGRAPHFILTERPREDICATE_H
#define TESSIL_GRAPH_WHOLEGRAPHFILTERPREDICATE_H

#include "tessil/graph/FilterPredicate.h"

namespace util {
namespace graph {
namespace filter {

/// Shows the whole graph.
template <typename Graph_t, typename Vertex_t, typename Edge_t>
class WholeGraphFilterPredicate : public FilterPredicate<Graph_t, Vertex_t, Edge_t> {
public:
  WholeGraphFilterPredicate() : FilterPredicate<Graph_t, Vertex_t, Edge_t>(nullptr) {}

  bool vertexPredicate(const Vertex_t&) const override { return true; }
  // The base would return true as well for its null graph; this skips that test.
  bool edgePredicate(const Edge_t&) const override { return true; }
};

} // namespace filter
} // namespace graph
} // namespace util

#endif
