#ifndef MORLIN_SDF_MODEL_SDFGRAPH_H
#define MORLIN_SDF_MODEL_SDFGRAPH_H

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "morlin/model/Program.h"
#include "morlin/model/Type.h"
#include "morlin/observer/DataRole.h"
#include "morlin/sdf/model/ActorType.h"
#include "morlin/sdf/model/SDFAdjacencyList.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/UniqueId.h"
#include "tessil/XmlString.h"
#include "tessil/gen/Generatable.h"

namespace morlin {
namespace device {
namespace model {
class DeviceInstance;
}
} // namespace device
namespace sdf {

class Actor;
class ActorVariantDescriptor;
class Connector;
class Model;
class SDFGraph;
typedef boost::shared_ptr<SDFGraph> SDFGraphPtr;

/// The graph of one diagram: its units as vertices and the connections between their connectors
/// as edges with production, consumption and delay. Every change goes through this class, which
/// checks and negotiates connector types, keeps the unit, name and edge-id indexes in step, holds
/// the diagram's exclusive lock and notifies (on the graph, units also on themselves):
/// GRAPH_ELEMENT_ADDED / GRAPH_ELEMENT_REMOVED with the unit or the EdgeInfo, ACTOR_RENAMED with
/// the unit, DELAY_CHANGED with the edge id. A refused change leaves the graph as it was.
class SDFGraph : public tessil::gen::Generatable,
                 public observer::Observable,
                 public util::SharedForThisEnabled<SDFGraph> {
public:
  /// What edge notifications carry.
  class EdgeInfo {
  public:
    EdgeInfo() : _edgeId(SDFedgeId::null) {}
    EdgeInfo(const boost::shared_ptr<Connector>& from, const boost::shared_ptr<Connector>& to,
             const SDFedgeId& id)
        : _from(from), _to(to), _edgeId(id) {}
    const boost::shared_ptr<Connector>& getFromConnector() const { return _from; }
    const boost::shared_ptr<Connector>& getToConnector() const { return _to; }
    const SDFedgeId& getEdgeId() const { return _edgeId; }

  private:
    boost::shared_ptr<Connector> _from;
    boost::shared_ptr<Connector> _to;
    SDFedgeId _edgeId;
  };

  typedef std::map<boost::shared_ptr<Actor>, SDFvertex> ActorIndex;
  typedef std::map<util::XmlString, boost::shared_ptr<Actor>> NameIndex;
  typedef std::map<SDFedgeId, SDFedgeDescriptor> EdgeIndex;

  /// `model` owns the graph and must not be null.
  static SDFGraphPtr create(Model* model);
  ~SDFGraph() override;

  Model* getModel() const { return _model; }
  /// For read-only traversal.
  const SDFAdjacencyList& getGraph() const { return _graph; }
  bool isEmpty() const;
  const boost::shared_ptr<Actor>& getActor(SDFvertex vertex) const;
  /// Throws ActorNotRegistered for a unit that is not in this graph.
  SDFvertex getVertex(const boost::shared_ptr<Actor>& actor) const;
  bool hasActor(const boost::shared_ptr<Actor>& actor) const;
  /// Null when no indexed unit has the name.
  boost::shared_ptr<Actor> getActorByName(const util::XmlString& name) const;
  /// Throws EdgeNotRegistered for an id that is not in this graph.
  SDFedgeDescriptor getEdge(const SDFedgeId& edgeId) const;
  bool hasEdge(const SDFedgeId& edgeId) const;
  const SDFedgeId& getEdgeId(const SDFedgeDescriptor& edge) const;
  std::uint32_t getDelay(const SDFedgeDescriptor& edge) const;
  std::uint32_t getConsumption(const SDFedgeDescriptor& edge) const;
  std::uint32_t getProduction(const SDFedgeDescriptor& edge) const;
  const boost::shared_ptr<Connector>& getEdgeInConnector(const SDFedgeDescriptor& edge) const;
  const boost::shared_ptr<Connector>& getEdgeOutConnector(const SDFedgeDescriptor& edge) const;

  /// Hands the graph to an SDF visitor; throws gen::NoSDFVisitor for any other generator.
  void acceptGenerator(tessil::gen::Generator& generator) override;

  /// Has the unit factory make a unit and adds it; null, adding nothing, when none is made.
  boost::shared_ptr<Actor> addVertex(const ActorTypeId& actorTypeId, const util::XmlString& name,
                                     device::model::DeviceInstance* deviceInstance,
                                     const util::UniqueId<ActorVariantDescriptor>& variantId);
  /// Adds a unit made for this graph. A name that another unit holds throws
  /// NameIsNotUniqueException and adds nothing.
  void addActor(const boost::shared_ptr<Actor>& actor);
  /// Removes the unit and its edges. Throws ActorNotRegistered, changing nothing, for a unit that
  /// is not in this graph.
  void removeActor(const boost::shared_ptr<Actor>& actor);

  /// Enters the unit under the name unless the name is empty, the unit is an interface or
  /// global-variable unit, or its variant forbids renaming; then notifies ACTOR_RENAMED. Throws
  /// NameIsNotUniqueException when another unit holds the name.
  void registerActorByName(const util::XmlString& name, const boost::shared_ptr<Actor>& actor);
  /// Erases the name's entry only when it maps to `actor`.
  void deregisterActorByName(const util::XmlString& name, const boost::shared_ptr<Actor>& actor);
  bool isUniqueActorName(const util::XmlString& name, const boost::shared_ptr<Actor>& actor) const;
  /// How many times a name has left the name index.
  std::uint64_t nameReleases() const { return _nameReleases; }
  /// The names that last left the name index, oldest first, at most RECENT_NAME_RELEASES of
  /// them. A name found taken stays taken until it shows up here, which lets a search for free
  /// names resume where an earlier one stopped.
  const std::deque<util::XmlString>& recentlyReleasedNames() const { return _recentNameReleases; }
  static constexpr std::size_t RECENT_NAME_RELEASES = 64;

  bool isCompatible(const boost::shared_ptr<Actor>& from, const boost::shared_ptr<Actor>& to,
                    const boost::shared_ptr<Connector>& out, const boost::shared_ptr<Connector>& in) const;
  bool isConnectable(const boost::shared_ptr<Actor>& from, const boost::shared_ptr<Actor>& to,
                     const boost::shared_ptr<Connector>& out, const boost::shared_ptr<Connector>& in) const;

  /// Joins an output of `from` to an input of `to`. Checked before anything changes: both units
  /// are in the graph (ActorNotRegistered), the id is free (SDFEdgeAlreadyRegistered), rates are at
  /// least 1 (SDFInvalidRate), the connectors belong to the units and their types can be joined
  /// (SDFConnectorTypesDoNotMatch), the input is free (SDFInConnectorAlreadyConnected).
  void addEdge(const boost::shared_ptr<Actor>& from, const boost::shared_ptr<Actor>& to,
               const boost::shared_ptr<Connector>& out, const boost::shared_ptr<Connector>& in,
               std::uint32_t production, std::uint32_t consumption, std::uint32_t delay,
               const SDFedgeId& edgeId);
  SDFedgeId addEdge(const boost::shared_ptr<Actor>& from, const boost::shared_ptr<Actor>& to,
                    const boost::shared_ptr<Connector>& out, const boost::shared_ptr<Connector>& in,
                    std::uint32_t production, std::uint32_t consumption, std::uint32_t delay);
  void addEdge(const boost::shared_ptr<Actor>& from, const boost::shared_ptr<Actor>& to,
               const boost::shared_ptr<Connector>& out, const boost::shared_ptr<Connector>& in,
               const SDFedgeId& edgeId);
  SDFedgeId addEdge(const boost::shared_ptr<Actor>& from, const boost::shared_ptr<Actor>& to,
                    const boost::shared_ptr<Connector>& out, const boost::shared_ptr<Connector>& in);
  /// Throws EdgeNotRegistered for an unknown id.
  void removeEdge(const SDFedgeId& edgeId);
  void removeEdge(const SDFedgeId& edgeId, bool notify);

  /// Notifies DELAY_CHANGED, also for an unchanged value.
  void setDelay(const SDFedgeDescriptor& edge, std::uint32_t delay);
  /// Throw SDFInvalidRate, changing nothing, for a rate below 1. No notification.
  void setProduction(const SDFedgeDescriptor& edge, std::uint32_t production);
  void setConsumption(const SDFedgeDescriptor& edge, std::uint32_t consumption);

  /// Selects `typeId` on the unit's template `type` (for a global-variable unit on its global
  /// variable's template); whether that succeeded.
  bool setType(const boost::shared_ptr<Actor>& actor, const model::TypePtr& type,
               const model::TypeId& typeId);

  /// 1 when an edge from `from` to `to` closes a cycle that carries no delay (always for a
  /// self-loop), else 0. Throws ActorNotRegistered for a unit not in the graph.
  std::uint32_t determineDelay(const boost::shared_ptr<Actor>& from, const boost::shared_ptr<Actor>& to,
                               const boost::shared_ptr<Connector>& out,
                               const boost::shared_ptr<Connector>& in) const;
  /// Appends every edge whose delay lies on no cycle.
  void unneededDelay(std::vector<SDFedgeDescriptor>& edges) const;

private:
  explicit SDFGraph(Model* model);

  /// The diagram's exclusive lock for the holder's lifetime.
  void lockExclusive(model::Program::ScopedLock& lock) const;
  /// Throws when the name is taken by another indexed unit; false when the unit stays out of the
  /// index (empty name, interface or global-variable type, variant forbids renaming).
  bool needsNameIndex(const util::XmlString& name, const boost::shared_ptr<Actor>& actor) const;

  SDFAdjacencyList _graph;
  ActorIndex _actors;
  NameIndex _names;
  std::uint64_t _nameReleases = 0;
  std::deque<util::XmlString> _recentNameReleases;
  EdgeIndex _edges;
  Model* _model;
};

} // namespace sdf
} // namespace morlin

#endif
