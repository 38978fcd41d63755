// Boost's closure trips a false maybe-uninitialized warning in its edge iterators, reported at
// the Boost headers' lines, so it is silenced for everything this file includes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "morlin/model/LumbraTypeCheckerImpl.h"

#include <vector>

#include <boost/graph/transitive_closure.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include "morlin/model/ChildElements.h"
#include "morlin/model/Type.h"
#include "morlin/model/TypeRegistry.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"

using namespace XERCES_CPP_NAMESPACE;

namespace morlin {
namespace model {

namespace {

/// The catalogue's type of the XML id; logs the skip when there is none.
TypePtr resolve(const util::XmlString& xmlId) {
  TypePtr type = TypeRegistry::singleton().getType(xmlId);
  if (!type) {
    tessil::Log::singleton() << tessil::Log::Error
                             << TYK_MESSAGE(
                                    "morlin::model::LumbraTypeCheckerImpl",
                                    "fromType \"%1\" is unkown. Skipping type conversion specification.")
                                    .arg(xmlId.toStdString())
                             << '\n';
  }
  return type;
}

} // namespace

// A type the catalogue no longer resolves gets no label at all, rather than an empty one.
void LumbraTypeCheckerImpl::VertexLabelWriter::operator()(std::ostream& out, const Vertex& vertex) const {
  const TypePtr type = TypeRegistry::singleton().getType(_graph[vertex].typeId);
  if (type) {
    out << "[label=\"" << type->getXmlId(false).toStdString() << "\"]";
  }
}

// Collects the declared conversions as directed edges, then replaces the graph with its transitive
// closure, so that chains of conversions are settled once here and isCompatible needs to look at
// direct edges only. Given A to B and B to C, the closure adds A to C, but not C to A.
LumbraTypeCheckerImpl::LumbraTypeCheckerImpl(DOMElement* element) {
  const util::XmlString convName("types:conv");
  const util::XmlString fromName("types:from");
  const util::XmlString toName("types:to");
  forEachChildElement(element, [&](DOMElement* conversion) {
    if (convName != conversion->getTagName()) {
      return;
    }
    // Both ends are resolved before any vertex is added, so a skipped conversion leaves no trace
    // in the graph.
    const TypePtr from = resolve(conversion->getAttribute(fromName));
    if (!from) {
      return;
    }
    const TypePtr to = resolve(conversion->getAttribute(toName));
    if (!to) {
      return;
    }
    boost::add_edge(vertexOf(from->getId(false)), vertexOf(to->getId(false)), _graph);
  });

  Graph closure;
  // Receives, for each vertex of the old graph, its counterpart in the closure.
  std::vector<Vertex> toClosure(boost::num_vertices(_graph));
  boost::transitive_closure(
      _graph, closure,
      boost::make_iterator_property_map(toClosure.begin(), boost::get(boost::vertex_index, _graph)),
      boost::get(boost::vertex_index, _graph));
  // The closure copies the structure but not the type ids, and its vertices need not keep their
  // old numbers. The ids are therefore carried over and the lookup map is rebuilt before the
  // graphs are swapped.
  _vertices.clear();
  for (Vertex vertex = 0; vertex < toClosure.size(); ++vertex) {
    closure[toClosure[vertex]].typeId = _graph[vertex].typeId;
    _vertices[_graph[vertex].typeId] = toClosure[vertex];
  }
  _graph.swap(closure);
}

LumbraTypeCheckerImpl::~LumbraTypeCheckerImpl() = default;

// Finds or adds the vertex of a type, so a type named in several conversions keeps one vertex
// where their edges meet. Only the constructor's collecting phase may rely on it, as a vertex
// added later would miss the closure.
LumbraTypeCheckerImpl::Vertex LumbraTypeCheckerImpl::vertexOf(const TypeId& id) {
  const auto found = _vertices.find(id);
  if (found != _vertices.end()) {
    return found->second;
  }
  const Vertex vertex = boost::add_vertex(_graph);
  _graph[vertex].typeId = id;
  _vertices.emplace(id, vertex);
  return vertex;
}

bool LumbraTypeCheckerImpl::isCompatible(const TypePtr& source, const TypePtr& target) const {
  if (!source || !target) {
    return false;
  }
  // Templates are compared by the type they currently stand for.
  const TypeId from = source->getId(false);
  const TypeId to = target->getId(false);
  // Equal types are compatible even when no conversion mentions them.
  if (from == to) {
    return true;
  }
  // A type that no conversion names has no vertex and converts to nothing but itself.
  const auto vertex = _vertices.find(from);
  if (vertex == _vertices.end()) {
    return false;
  }
  for (auto edges = boost::out_edges(vertex->second, _graph); edges.first != edges.second; ++edges.first) {
    if (_graph[boost::target(*edges.first, _graph)].typeId == to) {
      return true;
    }
  }
  return false;
}

} // namespace model
} // namespace morlin

#pragma GCC diagnostic pop
