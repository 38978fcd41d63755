#ifndef MORLIN_SDF_MODEL_CONNECTOR_H
#define MORLIN_SDF_MODEL_CONNECTOR_H

#include <cstdint>
#include <atomic>
#include <string>

#include <boost/container/flat_set.hpp>
#include <boost/shared_ptr.hpp>

#include "morlin/model/Variable.h"
#include "morlin/sdf/model/ConnectorDirectionType.h"
#include "morlin/sdf/model/ConnectorType.h"
#include "morlin/sdf/model/ConnectorTypeInfo.h"
#include "morlin/sdf/model/SDFedgeBundle.h"

namespace morlin {
namespace sdf {

class Actor;
class Connector;
typedef boost::shared_ptr<Connector> ConnectorPtr;

/// An input or output of a unit instance: a typed, observable value with a direction, the connector
/// type's display information (its own copy once changed) and the ids of the graph edges attached to it. An
/// input takes one edge at most. Edges are attached and detached only by the diagram graph, under
/// the program's exclusive lock.
class Connector : public model::Variable {
public:
  // An input has one edge at most and most outputs a few: a sorted vector is the smallest set.
  typedef boost::container::flat_set<SDFedgeId> EdgeContainer;

  /// `actor` owns the connector and outlives it.
  static ConnectorPtr create(Actor* actor, const ConnectorTypePtr& connectorType, const model::TypePtr& type,
                             model::VariableType::AccessMode accessMode);
  ~Connector() override;

  boost::shared_ptr<Actor> getActor() const;
  ConnectorDirectionType getDirection() const { return _connectorType->getDirection(); }
  const ConnectorTypePtr& getConnectorType() const { return _connectorType; }
  /// How the connector is drawn: its connector type's information until the connector changes
  /// it, then its own (see ownInfo). Never null.
  const ConnectorTypeInfo* getInfo() const { return _info.load(std::memory_order_acquire); }
  /// The connector's own display information, copied from its type's at the first call: changing
  /// it never changes the unit type. Most connectors never change it, so they share the type's.
  ConnectorTypeInfo& ownInfo();

  std::uint32_t getNumConnectedEdges() const { return static_cast<std::uint32_t>(_edges.size()); }
  EdgeContainer::const_iterator getConnectedEdgesBegin() const { return _edges.begin(); }
  EdgeContainer::const_iterator getConnectedEdgesEnd() const { return _edges.end(); }

  /// False, changing and announcing nothing, for an input that has an edge already. Otherwise
  /// attaches the id and announces VALUE_CHANGED and EDGE_ATTACHED.
  bool connect(const SDFedgeId& edgeId);
  /// Detaches the id (if attached) and announces VALUE_CHANGED and EDGE_DETACHED.
  void disconnect(const SDFedgeId& edgeId);

  /// False for a plain data type; for a template, whether the unit lets its type be chosen.
  bool canSelectType() const override;

  /// "connected-edges" and "visible" are the connector's own; others are the variable's.
  tyk::core::variant::Variant getProperty(const std::string& name) const override;
  bool setProperty(const std::string& name, const tyk::core::variant::Variant& value) override;
  boost::shared_ptr<plugin::gui::PropertyBuffer> getProperties() const override;
  bool setPropertyInternal(const std::string& name, const tyk::core::variant::Variant& value) override;

private:
  Connector(Actor* actor, const ConnectorTypePtr& connectorType, const model::TypePtr& type,
            model::VariableType::AccessMode accessMode);

  Actor* _actor;
  ConnectorTypePtr _connectorType;
  // The type's information or, once changed, the connector's own copy, which it deletes.
  std::atomic<ConnectorTypeInfo*> _info;
  EdgeContainer _edges;
};

} // namespace sdf
} // namespace morlin

#endif
