#ifndef MORLIN_SDF_MODEL_BASICACTORTYPE_H
#define MORLIN_SDF_MODEL_BASICACTORTYPE_H

#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorType.h"
#include "tessil/SharedForThisEnabled.h"

namespace morlin {
namespace sdf {

/// The unit type as read from a unit description: its own type templates in front of the global
/// type catalogue, its state variables and its display information.
class BasicActorType : public ActorType, public util::SharedForThisEnabled<BasicActorType> {
public:
  /// An empty unit type with a fresh unique id, empty info and the process-wide catalogue behind it.
  static ActorTypePtr create(const util::XmlString& xmlId);
  ~BasicActorType() override;

  /// Adds to the unit's own types only.
  bool addType(const model::TypeId& id, const util::XmlString& xmlId, const model::TypePtr& type) override;
  model::TypePtr getType(const model::TypeId& id) const override;
  model::TypePtr getType(const util::XmlString& xmlId) const override;

  ConnectorTypePtr addInConnectorType(const model::TypePtr& type, const std::string& name) override;
  ConnectorTypePtr addOutConnectorType(const model::TypePtr& type, const std::string& name) override;
  connector_iterator inConnectorTypesBegin() const override { return _inConnectorTypes.beginInOrder(); }
  connector_iterator inConnectorTypesEnd() const override { return _inConnectorTypes.endInOrder(); }
  ConnectorTypePtr getInConnectorType(const std::string& name) const override;
  std::uint32_t getNumInConnectorTypes() const override;
  connector_iterator outConnectorTypesBegin() const override { return _outConnectorTypes.beginInOrder(); }
  connector_iterator outConnectorTypesEnd() const override { return _outConnectorTypes.endInOrder(); }
  ConnectorTypePtr getOutConnectorType(const std::string& name) const override;
  std::uint32_t getNumOutConnectorTypes() const override;
  std::uint32_t getNumConnectors() const override;
  StateVariableTypePtr addStateVariableType(const model::TypePtr& type, const std::string& name) override;
  state_variable_iterator stateVariableTypesBegin() const override {
    return _stateVariableTypes.beginInOrder();
  }
  state_variable_iterator stateVariableTypesEnd() const override { return _stateVariableTypes.endInOrder(); }
  StateVariableTypePtr getStateVariableType(const std::string& name) const override;
  std::uint32_t getNumStateVariableTypes() const override;
  boost::shared_ptr<ActorTypeInfo> info() const override { return _info; }
  std::string getIdentifier(morlin::gen::session::SerializationIdSession& session) override;

private:
  explicit BasicActorType(const util::XmlString& xmlId);
  ConnectorTypePtr addConnectorType(ConnectorTypeContainer& container, const model::TypePtr& type,
                                    ConnectorDirectionType direction, const std::string& name);

  boost::shared_ptr<ActorTypeInfo> _info;
  StateVariableTypeContainer _stateVariableTypes;
  model::TypeRegistry _ownTypes;
  const model::TypeRegistry* _globalTypes;
};

} // namespace sdf
} // namespace morlin

#endif
