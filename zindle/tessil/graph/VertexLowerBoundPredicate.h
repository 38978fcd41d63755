#ifndef TESSIL_GRAPH_VERTEXLOWERBOUNDPREDICATE_H
#define TESSIL_GRAPH_VERTEXLOWERBOUNDPREDICATE_H

#include "tessil/graph/FilterPredicate.h"

namespace util {
namespace graph {
namespace filter {

/// Shows the vertices whose index is at least the lower bound.
template <typename Graph_t, typename Vertex_t, typename VertexIndex_t, typename Edge_t>
class VertexLowerBoundPredicate : public FilterPredicate<Graph_t, Vertex_t, Edge_t> {
public:
  VertexLowerBoundPredicate(const Graph_t* g, VertexIndex_t lowerBound)
      : FilterPredicate<Graph_t, Vertex_t, Edge_t>(g), _lowerBound(lowerBound) {}

  bool vertexPredicate(const Vertex_t& v) const override { return (*this->_g)[v].index >= _lowerBound; }

private:
  VertexIndex_t _lowerBound;
};

} // namespace filter
} // namespace graph
} // namespace util

#endif
