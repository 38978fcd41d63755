#ifndef TESSIL_GRAPH_VERTEXSUBSETPREDICATE_H
#define TESSIL_GRAPH_VERTEXSUBSETPREDICATE_H

#include "tessil/graph/FilterPredicate.h"

#include <set>

namespace util {
namespace graph {
namespace filter {

/// Shows the vertices whose index is in the caller's set; the set is read, not
/// copied, and must outlive the predicate.
template <typename Graph_t, typename Vertex_t, typename VertexIndex_t, typename Edge_t>
class VertexSubsetPredicate : public FilterPredicate<Graph_t, Vertex_t, Edge_t> {
public:
  VertexSubsetPredicate(const Graph_t* g, const std::set<VertexIndex_t>& subset)
      : FilterPredicate<Graph_t, Vertex_t, Edge_t>(g), _subset(subset) {}

  bool vertexPredicate(const Vertex_t& v) const override {
    return _subset.find((*this->_g)[v].index) != _subset.end();
  }

private:
  const std::set<VertexIndex_t>& _subset;
};

} // namespace filter
} // namespace graph
} // namespace util

#endif
