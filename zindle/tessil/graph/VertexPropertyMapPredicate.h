#ifndef TESSIL_GRAPH_VERTEXPROPERTYMAPPREDICATE_H
#define TESSIL_GRAPH_VERTEXPROPERTYMAPPREDICATE_H

#include "tessil/graph/FilterPredicate.h"

#include <map>

namespace util {
namespace graph {
namespace filter {

/// Shows the vertices whose entry in the caller's map equals the given value;
/// a vertex without an entry is not shown. The map must outlive the predicate.
template <typename Graph_t, typename Vertex_t, typename VertexIndex_t, typename VertexProperty_t,
          typename Edge_t>
class VertexPropertyMapPredicate : public FilterPredicate<Graph_t, Vertex_t, Edge_t> {
public:
  VertexPropertyMapPredicate(const Graph_t* g, const std::map<VertexIndex_t, VertexProperty_t>& propertyMap,
                             const VertexProperty_t& value)
      : FilterPredicate<Graph_t, Vertex_t, Edge_t>(g), _propertyMap(propertyMap), _value(value) {}

  bool vertexPredicate(const Vertex_t& v) const override {
    const auto it = _propertyMap.find((*this->_g)[v].index);
    return it != _propertyMap.end() && it->second == _value;
  }

private:
  const std::map<VertexIndex_t, VertexProperty_t>& _propertyMap;
  VertexProperty_t _value;
};

} // namespace filter
} // namespace graph
} // namespace util

#endif
