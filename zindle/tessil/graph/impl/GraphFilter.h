#ifndef TESSIL_GRAPH_IMPL_GRAPHFILTER_H
#define TESSIL_GRAPH_IMPL_GRAPHFILTER_H

#include "tessil/graph/FilterPredicate.h"

namespace util {
namespace graph {
namespace filter {
namespace impl {

/// The copyable function object that boost::filtered_graph wants, forwarding
/// to a predicate that lives elsewhere. Default-constructible only because
/// Boost's iterators require it; such a filter is never called.
template <typename Graph_t, typename Vertex_t, typename Edge_t> class GraphFilter {
public:
  GraphFilter() = default;
  explicit GraphFilter(const FilterPredicate<Graph_t, Vertex_t, Edge_t>* f) : _f(f) {}

  bool operator()(const Vertex_t& v) const { return _f->vertexPredicate(v); }
  bool operator()(const Edge_t& e) const { return _f->edgePredicate(e); }

private:
  const FilterPredicate<Graph_t, Vertex_t, Edge_t>* _f = nullptr;
};

} // namespace impl
} // namespace filter
} // namespace graph
} // namespace util

#endif
