#ifndef MORLIN_MODEL_LUMBRATYPECHECKERIMPL_H
#define MORLIN_MODEL_LUMBRATYPECHECKERIMPL_H

#include <map>
#include <ostream>

#include <boost/graph/adjacency_list.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "morlin/model/TypeCheckerImpl.h"
#include "morlin/model/TypeId.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace morlin {
namespace model {

/// Compatibility read from "types:conv" elements (from, to) and closed transitively: a type flows
/// into every type reachable from it. Types are resolved in the type catalogue when built.
class LumbraTypeCheckerImpl : public TypeCheckerImpl {
public:
  struct VertexProperties {
    TypeId typeId = TypeId::null;
  };
  typedef boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, VertexProperties> Graph;
  typedef boost::graph_traits<Graph>::vertex_descriptor Vertex;

  /// Writes a vertex's catalogue XML id as a Graphviz label; nothing for a type the catalogue
  /// does not know.
  class VertexLabelWriter {
  public:
    explicit VertexLabelWriter(const Graph& graph) : _graph(graph) {}
    void operator()(std::ostream& out, const Vertex& vertex) const;

  private:
    const Graph& _graph;
  };

  /// Logs and skips a conversion naming a type the catalogue does not hold.
  explicit LumbraTypeCheckerImpl(XERCES_CPP_NAMESPACE::DOMElement* element);
  ~LumbraTypeCheckerImpl() override;

  bool isCompatible(const TypePtr& source, const TypePtr& target) const override;

  const Graph& graph() const { return _graph; }

private:
  Vertex vertexOf(const TypeId& id);

  Graph _graph;
  std::map<TypeId, Vertex> _vertices;
};

} // namespace model
} // namespace morlin

#endif
