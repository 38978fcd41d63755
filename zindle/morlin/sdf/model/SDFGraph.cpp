#include "morlin/sdf/model/SDFGraph.h"

#include <stdexcept>

#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Model.h"

namespace morlin {
namespace sdf {

SDFGraphPtr SDFGraph::create(Model* model) { return SDFGraphPtr(new SDFGraph(model)); }
SDFGraph::SDFGraph(Model* model) : _model(model) {}
SDFGraph::~SDFGraph() = default;
bool SDFGraph::isEmpty() const { return boost::num_vertices(_graph) == 0; }
const boost::shared_ptr<Actor>& SDFGraph::getActor(SDFvertex vertex) const { return _graph[vertex].actor; }
SDFvertex SDFGraph::getVertex(const boost::shared_ptr<Actor>&) const {
  throw std::logic_error("not built yet");
}
bool SDFGraph::hasActor(const boost::shared_ptr<Actor>&) const { return false; }
boost::shared_ptr<Actor> SDFGraph::getActorByName(const util::XmlString&) const { return {}; }
SDFedgeDescriptor SDFGraph::getEdge(const SDFedgeId&) const { throw std::logic_error("not built yet"); }
bool SDFGraph::hasEdge(const SDFedgeId&) const { return false; }
const SDFedgeId& SDFGraph::getEdgeId(const SDFedgeDescriptor& edge) const { return _graph[edge].edgeId; }
std::uint32_t SDFGraph::getDelay(const SDFedgeDescriptor& edge) const { return _graph[edge].delay; }
std::uint32_t SDFGraph::getConsumption(const SDFedgeDescriptor& edge) const {
  return _graph[edge].consumption;
}
std::uint32_t SDFGraph::getProduction(const SDFedgeDescriptor& edge) const { return _graph[edge].production; }
const boost::shared_ptr<Connector>& SDFGraph::getEdgeInConnector(const SDFedgeDescriptor& edge) const {
  return _graph[edge].inConnector;
}
const boost::shared_ptr<Connector>& SDFGraph::getEdgeOutConnector(const SDFedgeDescriptor& edge) const {
  return _graph[edge].outConnector;
}
void SDFGraph::acceptGenerator(tessil::gen::Generator&) {}
boost::shared_ptr<Actor> SDFGraph::addVertex(const ActorTypeId&, const util::XmlString&,
                                             device::model::DeviceInstance*,
                                             const util::UniqueId<ActorVariantDescriptor>&) {
  return {};
}
void SDFGraph::addActor(const boost::shared_ptr<Actor>&) {}
void SDFGraph::removeActor(const boost::shared_ptr<Actor>&) {}
void SDFGraph::registerActorByName(const util::XmlString&, const boost::shared_ptr<Actor>&) {}
void SDFGraph::deregisterActorByName(const util::XmlString&, const boost::shared_ptr<Actor>&) {}
bool SDFGraph::isUniqueActorName(const util::XmlString&, const boost::shared_ptr<Actor>&) const {
  return true;
}
bool SDFGraph::isCompatible(const boost::shared_ptr<Actor>&, const boost::shared_ptr<Actor>&,
                            const boost::shared_ptr<Connector>&, const boost::shared_ptr<Connector>&) const {
  return false;
}
bool SDFGraph::isConnectable(const boost::shared_ptr<Actor>&, const boost::shared_ptr<Actor>&,
                             const boost::shared_ptr<Connector>&, const boost::shared_ptr<Connector>&) const {
  return false;
}
void SDFGraph::addEdge(const boost::shared_ptr<Actor>&, const boost::shared_ptr<Actor>&,
                       const boost::shared_ptr<Connector>&, const boost::shared_ptr<Connector>&,
                       std::uint32_t, std::uint32_t, std::uint32_t, const SDFedgeId&) {}
SDFedgeId SDFGraph::addEdge(const boost::shared_ptr<Actor>&, const boost::shared_ptr<Actor>&,
                            const boost::shared_ptr<Connector>&, const boost::shared_ptr<Connector>&,
                            std::uint32_t, std::uint32_t, std::uint32_t) {
  return SDFedgeId::null;
}
void SDFGraph::addEdge(const boost::shared_ptr<Actor>&, const boost::shared_ptr<Actor>&,
                       const boost::shared_ptr<Connector>&, const boost::shared_ptr<Connector>&,
                       const SDFedgeId&) {}
SDFedgeId SDFGraph::addEdge(const boost::shared_ptr<Actor>&, const boost::shared_ptr<Actor>&,
                            const boost::shared_ptr<Connector>&, const boost::shared_ptr<Connector>&) {
  return SDFedgeId::null;
}
void SDFGraph::removeEdge(const SDFedgeId&) {}
void SDFGraph::removeEdge(const SDFedgeId&, bool) {}
void SDFGraph::setDelay(const SDFedgeDescriptor&, std::uint32_t) {}
void SDFGraph::setProduction(const SDFedgeDescriptor&, std::uint32_t) {}
void SDFGraph::setConsumption(const SDFedgeDescriptor&, std::uint32_t) {}
bool SDFGraph::setType(const boost::shared_ptr<Actor>&, const model::TypePtr&, const model::TypeId&) {
  return false;
}
std::uint32_t SDFGraph::determineDelay(const boost::shared_ptr<Actor>&, const boost::shared_ptr<Actor>&,
                                       const boost::shared_ptr<Connector>&,
                                       const boost::shared_ptr<Connector>&) const {
  return 0;
}
void SDFGraph::unneededDelay(std::vector<SDFedgeDescriptor>&) const {}
void SDFGraph::lockExclusive(model::Program::ScopedLock&) const {}
bool SDFGraph::needsNameIndex(const util::XmlString&, const boost::shared_ptr<Actor>&) const { return false; }

} // namespace sdf
} // namespace morlin
