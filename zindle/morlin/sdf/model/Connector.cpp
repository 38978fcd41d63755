/*
 * Ties a unit instance's input or output to the edges attached to it and to its display
 * information. A new connector points at its type's ConnectorTypeInfo; ownInfo swaps in a private
 * copy at the first change, without a lock, and the destructor deletes only such a copy. Attaching
 * and detaching an edge both go through setPropertyInternal, which announces VALUE_CHANGED before
 * the edge event itself goes out. Property names not handled here are passed on to Variable.
 */
#include "morlin/sdf/model/Connector.h"

#include <memory>

#include <boost/pointer_cast.hpp>

#include "morlin/model/TypeTemplate.h"
#include "morlin/sdf/model/Actor.h"
#include "plugin/gui/PropertyBuffer.h"

using tyk::core::variant::Variant;

namespace morlin {
namespace sdf {

ConnectorPtr Connector::create(Actor* actor, const ConnectorTypePtr& connectorType,
                               const model::TypePtr& type, model::VariableType::AccessMode accessMode) {
  return observing(new Connector(actor, connectorType, type, accessMode));
}

Connector::Connector(Actor* actor, const ConnectorTypePtr& connectorType, const model::TypePtr& type,
                     model::VariableType::AccessMode accessMode)
    : model::Variable(connectorType, type, accessMode), _actor(actor), _connectorType(connectorType),
      _info(connectorType->info().get()) {}

Connector::~Connector() {
  ConnectorTypeInfo* const info = _info.load(std::memory_order_acquire);
  // A pointer other than the type's can only have come from ownInfo, so it is this connector's to
  // delete; the type's own object is still used by the type and its other connectors.
  if (info != _connectorType->info().get()) {
    delete info; // it leaves this observable's children as it goes
  }
}

ConnectorTypeInfo& Connector::ownInfo() {
  ConnectorTypeInfo* const shared = _connectorType->info().get();
  ConnectorTypeInfo* current = _info.load(std::memory_order_acquire);
  if (current != shared) {
    return *current;
  }
  // As a child the copy receives the connector's observers, so they hear of its changes.
  std::unique_ptr<ConnectorTypeInfo> copy(new ConnectorTypeInfo(*shared));
  addChildObservable(copy.get());
  // Publishes the copy only if the type's information is still in place. On failure `current`
  // receives the pointer the other thread stored, and that one is returned.
  if (!_info.compare_exchange_strong(current, copy.get(), std::memory_order_acq_rel)) {
    return *current; // another thread made its copy first; this one goes, leaving the children
  }
  return *copy.release();
}

boost::shared_ptr<Actor> Connector::getActor() const { return _actor->getPtr(); }

bool Connector::connect(const SDFedgeId& edgeId) {
  if (getDirection() == CONNECTOR_IN && !_edges.empty()) {
    return false;
  }
  _edges.insert(edgeId);
  setPropertyInternal(connectedEdgesProperty, Variant(getNumConnectedEdges()));
  notify(observer::EDGE_ATTACHED, this, Variant(edgeId));
  return true;
}

void Connector::disconnect(const SDFedgeId& edgeId) {
  _edges.erase(edgeId);
  setPropertyInternal(connectedEdgesProperty, Variant(getNumConnectedEdges()));
  notify(observer::EDGE_DETACHED, this, Variant(edgeId));
}

bool Connector::canSelectType() const {
  const auto typeTemplate = boost::dynamic_pointer_cast<model::TypeTemplate>(getType());
  return typeTemplate && _actor->canSelectType(typeTemplate.get());
}

Variant Connector::getProperty(const std::string& name) const {
  if (name == connectedEdgesProperty) {
    return Variant(getNumConnectedEdges());
  }
  if (name == visibleProperty) {
    return Variant(getInfo()->display());
  }
  return Variable::getProperty(name);
}

bool Connector::setProperty(const std::string& name, const Variant& value) {
  if (name == visibleProperty) {
    bool ok = false;
    const bool visible = value.toBool(&ok);
    if (!ok) {
      // A value with no boolean reading is left to Variable, which decides the result.
      return Variable::setProperty(name, value);
    }
    // Comparing first keeps a connector on the type's shared information when it is set to what it
    // already shows, since ownInfo would make a copy. PROPERTY_CHANGED goes out either way.
    if (visible != getInfo()->display()) {
      ownInfo().setDisplay(visible);
    }
    notify(observer::PROPERTY_CHANGED, this, value);
    return true;
  }
  return Variable::setProperty(name, value);
}

boost::shared_ptr<plugin::gui::PropertyBuffer> Connector::getProperties() const {
  boost::shared_ptr<plugin::gui::PropertyBuffer> properties = Variable::getProperties();
  (*properties)[visibleProperty] = getProperty(visibleProperty);
  (*properties)[connectedEdgesProperty] = getProperty(connectedEdgesProperty);
  return properties;
}

bool Connector::setPropertyInternal(const std::string& name, const Variant& value) {
  // connect and disconnect come here after changing the set. The passed count is not stored;
  // getProperty counts the set anew.
  if (name == connectedEdgesProperty) {
    // The count is the connector's own; observers only need to refresh what they show.
    notify(observer::VALUE_CHANGED, this, read());
    return true;
  }
  if (name == visibleProperty) {
    bool ok = false;
    const bool visible = value.toBool(&ok);
    if (ok && visible != getInfo()->display()) {
      ownInfo().setDisplay(visible);
      return true;
    }
    return setProperty(name, value);
  }
  return Variable::setPropertyInternal(name, value);
}

} // namespace sdf
} // namespace morlin
