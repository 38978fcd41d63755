#ifndef MORLIN_SDF_MODEL_ACTORTYPE_H
#define MORLIN_SDF_MODEL_ACTORTYPE_H

#include <cstdint>
#include <map>
#include <string>

#include <boost/shared_ptr.hpp>

#include "morlin/model/Identifiable.h"
#include "morlin/model/TypeLookup.h"
#include "morlin/sdf/model/ConnectorType.h"
#include "morlin/sdf/model/StateVariableType.h"
#include "tessil/Registrable.h"
#include "tessil/UniqueId.h"
#include "tessil/unordered_map.h"

namespace morlin {

class CodeTemplate;

namespace sdf {

class ActorType;
class ActorTypeInfo;
typedef boost::shared_ptr<ActorType> ActorTypePtr;
typedef util::UniqueId<ActorType> ActorTypeId;

/// A kind of function block: its typed inputs, outputs and state variables in declaration order,
/// the type templates they may use, display and plug-in information and code templates. Built by
/// the unit description reader, then shared read-only by every user; only the connectors' display
/// information may still change. Files name it by XML id, the process by unique id.
class ActorType : public util::Registrable<ActorTypeId>,
                  public model::TypeLookup,
                  public morlin::gen::Identifiable {
public:
  /// One per child of a description's unit:codegen.
  enum CodeTemplateRole {
    GLOBAL_CODE = 0,
    LOCAL_CODE = 1,
    START_CODE = 2,
    STEP_CODE = 3,
    STOP_CODE = 4,
    ROLE_GLOBAL = GLOBAL_CODE,
    ROLE_LOCAL = LOCAL_CODE,
    ROLE_START = START_CODE,
    ROLE_STEP = STEP_CODE,
    ROLE_STOP = STOP_CODE
  };

  /// By name for look-ups, in declaration order for iteration.
  class ConnectorTypeContainer : public util::unordered_map<std::string, ConnectorTypePtr> {
  public:
    virtual ~ConnectorTypeContainer() = default;
    static const ConnectorTypePtr& connectorTypeFromIterator(const order_iterator& it) {
      return (*it)->second;
    }
  };
  class StateVariableTypeContainer : public util::unordered_map<std::string, StateVariableTypePtr> {
  public:
    virtual ~StateVariableTypeContainer() = default;
    static const StateVariableTypePtr& stateVariableTypeFromIterator(const order_iterator& it) {
      return (*it)->second;
    }
  };
  class CodeTemplateContainer : public std::map<CodeTemplateRole, boost::shared_ptr<CodeTemplate>> {
  public:
    static CodeTemplateRole codeTemplateRoleFromIterator(const const_iterator& it) { return it->first; }
    static const boost::shared_ptr<CodeTemplate>& codeTemplateFromIterator(const const_iterator& it) {
      return it->second;
    }
  };
  typedef ConnectorTypeContainer::order_iterator connector_iterator;
  typedef StateVariableTypeContainer::order_iterator state_variable_iterator;

  bool addType(const model::TypeId& id, const util::XmlString& xmlId,
               const model::TypePtr& type) override = 0;
  /// The unit's own type templates first, then the global catalogue; null when neither has it.
  model::TypePtr getType(const model::TypeId& id) const override = 0;
  model::TypePtr getType(const util::XmlString& xmlId) const override = 0;
  virtual ~ActorType();

  /// Null, changing nothing, when an input, output or state variable has the name already.
  virtual ConnectorTypePtr addInConnectorType(const model::TypePtr& type, const std::string& name) = 0;
  virtual ConnectorTypePtr addOutConnectorType(const model::TypePtr& type, const std::string& name) = 0;
  virtual connector_iterator inConnectorTypesBegin() const = 0;
  virtual connector_iterator inConnectorTypesEnd() const = 0;
  virtual ConnectorTypePtr getInConnectorType(const std::string& name) const = 0;
  virtual std::uint32_t getNumInConnectorTypes() const = 0;
  virtual connector_iterator outConnectorTypesBegin() const = 0;
  virtual connector_iterator outConnectorTypesEnd() const = 0;
  virtual ConnectorTypePtr getOutConnectorType(const std::string& name) const = 0;
  virtual std::uint32_t getNumOutConnectorTypes() const = 0;
  /// Inputs plus outputs; state variables do not count.
  virtual std::uint32_t getNumConnectors() const = 0;
  virtual StateVariableTypePtr addStateVariableType(const model::TypePtr& type, const std::string& name) = 0;
  virtual state_variable_iterator stateVariableTypesBegin() const = 0;
  virtual state_variable_iterator stateVariableTypesEnd() const = 0;
  virtual StateVariableTypePtr getStateVariableType(const std::string& name) const = 0;
  virtual std::uint32_t getNumStateVariableTypes() const = 0;
  /// The shared object itself.
  virtual boost::shared_ptr<ActorTypeInfo> info() const = 0;
  /// The XML id as a lower-case C identifier without prefix, made unique by the session.
  std::string getIdentifier(morlin::gen::session::SerializationIdSession& session) override = 0;

  /// True when an input, an output or a state variable has the name.
  bool hasVariableType(const std::string& name) const;

  /// Replaces a template stored for the role before; a null template removes it.
  void setCodeTemplate(CodeTemplateRole role, const boost::shared_ptr<CodeTemplate>& codeTemplate);
  /// Null when the role has none.
  boost::shared_ptr<CodeTemplate> getCodeTemplate(CodeTemplateRole role) const;
  CodeTemplateContainer::const_iterator getCodeTemplatesBegin() const { return _codeTemplates.begin(); }
  CodeTemplateContainer::const_iterator getCodeTemplatesEnd() const { return _codeTemplates.end(); }

  // Unit types that the engine and the code generator treat apart, told by exact XML id.
  static bool isInputInterface(const ActorType& type);
  static bool isOutputInterface(const ActorType& type);
  static bool isInterface(const ActorType& type);
  static bool isGlobalVariableReader(const ActorType& type);
  static bool isGlobalVariableWriter(const ActorType& type);
  static bool isGlobalVariable(const ActorType& type);
  static bool isInterfaceOrGlobalVariable(const ActorType& type);

protected:
  explicit ActorType(const util::XmlString& xmlId);

  CodeTemplateContainer _codeTemplates;
  ConnectorTypeContainer _inConnectorTypes;
  ConnectorTypeContainer _outConnectorTypes;
};

} // namespace sdf
} // namespace morlin

#endif
