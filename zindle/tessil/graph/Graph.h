#ifndef TESSIL_GRAPH_GRAPH_H
#define TESSIL_GRAPH_GRAPH_H

#include "tessil/graph/impl/GraphFilter.h"

#include <boost/graph/filtered_graph.hpp>

namespace util {
namespace graph {
namespace filter {

/// A view of the vertices a predicate accepts and the edges between them, in
/// the underlying list order. The graph and the predicate must outlive it.
template <typename Graph_t, typename Vertex_t, typename Edge_t>
class Graph : public boost::filtered_graph<const Graph_t, impl::GraphFilter<Graph_t, Vertex_t, Edge_t>,
                                           impl::GraphFilter<Graph_t, Vertex_t, Edge_t>> {
public:
  using Filter_t = impl::GraphFilter<Graph_t, Vertex_t, Edge_t>;
  using Base_t = boost::filtered_graph<const Graph_t, Filter_t, Filter_t>;

  Graph(const Graph_t& g, const FilterPredicate<Graph_t, Vertex_t, Edge_t>& predicate)
      : Base_t(g, Filter_t(&predicate), Filter_t(&predicate)) {}
};

} // namespace filter
} // namespace graph
} // namespace util

#endif
