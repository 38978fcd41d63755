#ifndef TESSIL_GRAPH_FILTERPREDICATE_H
#define TESSIL_GRAPH_FILTERPREDICATE_H

#include <boost/graph/graph_traits.hpp>

namespace util {
namespace graph {
namespace filter {

/// Decides which vertices a filtered view shows. An edge is shown when both of
/// its ends are; a predicate without a graph shows every edge.
template <typename Graph_t, typename Vertex_t, typename Edge_t> class FilterPredicate {
public:
  explicit FilterPredicate(const Graph_t* g) : _g(g) {}
  virtual ~FilterPredicate() = default;

  virtual bool vertexPredicate(const Vertex_t& v) const = 0;

  virtual bool edgePredicate(const Edge_t& e) const {
    if (_g == nullptr) {
      return true;
    }
    return vertexPredicate(source(e, *_g)) && vertexPredicate(target(e, *_g));
  }

protected:
  const Graph_t* _g;
};

} // namespace filter
} // namespace graph
} // namespace util

#endif
