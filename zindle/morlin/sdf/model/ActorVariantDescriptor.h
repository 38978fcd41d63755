#ifndef MORLIN_SDF_MODEL_ACTORVARIANTDESCRIPTOR_H
#define MORLIN_SDF_MODEL_ACTORVARIANTDESCRIPTOR_H

#include <cstdint>
#include <map>
#include <string>

#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "morlin/model/GuiInfo.h"
#include "morlin/observer/DataRole.h"
#include "morlin/sdf/model/ActorType.h"
#include "morlin/sdf/model/ActorTypeSpecializationDescriptor.h"
#include "morlin/sdf/model/ActorVariantAttributes.h"
#include "morlin/sdf/model/ActorVariantResourceRequirementContainer.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/UniqueId.h"
#include "tessil/XmlString.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace morlin {
namespace device {
namespace model {
class DeviceInstance;
}
} // namespace device
namespace sdf {

class Actor;
class Model;
class ActorVariantDescriptor;
typedef boost::shared_ptr<ActorVariantDescriptor> ActorVariantDescriptorPtr;

/// A unit variant: a unit type offered by a device under a variant name, with preset values,
/// an optional type specialisation, resource requirements, GUI information and attributes. The
/// copy bound to one diagram of one device instance presets the units made from it and counts
/// those that are in the diagram's graph.
class ActorVariantDescriptor : public util::SharedForThisEnabled<ActorVariantDescriptor>,
                               public observer::Observer {
public:
  typedef util::UniqueId<ActorVariantDescriptor> Id;
  /// Variable name -> value text, in name order.
  typedef std::map<std::string, util::XmlString> VarNameToValueContainer;

  /// Enters the variant into the device instance's project registry when a device instance is given.
  static ActorVariantDescriptorPtr create(Model* program, device::model::DeviceInstance* deviceInstance,
                                          const util::XmlString& variantName, const ActorTypeId& actorTypeId,
                                          const VarNameToValueContainer& inConnectorPresets,
                                          const VarNameToValueContainer& stateVarPresets,
                                          const ActorTypeSpecializationDescriptorPtr& specialization);
  /// Reads a variant from a device description's dev:unit element. Null, after logging why, when
  /// the unit type is not registered or the dev:utspec names no specialisation element of the
  /// document. Throws std::invalid_argument for a null element.
  static ActorVariantDescriptorPtr create(XERCES_CPP_NAMESPACE::DOMElement* element, Model* program,
                                          device::model::DeviceInstance* deviceInstance);
  /// The copy of `variant` bound to one diagram of one device instance: a new id, the same parts,
  /// copied requirements and GUI information, the shared attribute set.
  static ActorVariantDescriptorPtr createBoundDescriptor(const ActorVariantDescriptorPtr& variant,
                                                         Model* program,
                                                         device::model::DeviceInstance* deviceInstance);
  ~ActorVariantDescriptor() override;

  /// Adds the dev:resource children of a dev:unitRequirements element (quantity 1 when absent or
  /// empty; quantities below 1 are dropped); dev:resourceclass children only log a Warning.
  void loadUnitRequirements(const util::XmlString& variantName, XERCES_CPP_NAMESPACE::DOMElement* element,
                            device::model::DeviceInstance* deviceInstance);

  /// Applies the specialisation to every input, output and state variable, then writes the
  /// presets (inputs, then state variables, each in name order). A preset for a name the unit
  /// does not have is logged as a Warning and skipped.
  void applyVariantSpecialization(Actor& actor) const;

  /// Counts the units of this variant that enter (GRAPH_ELEMENT_ADDED) and leave
  /// (GRAPH_ELEMENT_REMOVED) the diagram's graph.
  void on_notify(const observer::DataRole& role, const observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

  const Id& id() const { return _id; }
  Model* sdfModel() const { return _program; }
  device::model::DeviceInstance* deviceInstance() const { return _deviceInstance; }
  const util::XmlString& variantName() const { return _variantName; }
  /// Renames the variant, keeping its project registry's name index in step.
  void setVariantName(const util::XmlString& name);
  const ActorTypeId& actorTypeId() const { return _actorTypeId; }
  /// Null when the unit type is not registered.
  ActorTypePtr actorType() const;
  const VarNameToValueContainer& inConnectorPresets() const { return _inConnectorPresets; }
  const VarNameToValueContainer& stateVarPresets() const { return _stateVarPresets; }
  const ActorVariantResourceRequirementContainer& resourceRequirements() const { return _requirements; }
  void setResourceRequirements(const ActorVariantResourceRequirementContainer& requirements) {
    _requirements = requirements;
  }
  const ActorTypeSpecializationDescriptorPtr& actorTypeSpecDescriptor() const { return _specialization; }
  std::int32_t numberOfInstances() const { return _numberOfInstances; }
  const model::GuiInfo& guiInfo() const { return _guiInfo; }
  void setGuiInfo(const model::GuiInfo& guiInfo) { _guiInfo = guiInfo; }
  const ActorVariantAttributesPtr& attributes() const { return _attributes; }

  /// "allow-rename" of the attributes (true when absent).
  bool allowsRename() const;
  /// "actor-name" of the attributes, or `fallback` when absent.
  std::string actorName(const std::string& fallback) const;

private:
  ActorVariantDescriptor(Model* program, device::model::DeviceInstance* deviceInstance,
                         const util::XmlString& variantName, const ActorTypeId& actorTypeId,
                         const VarNameToValueContainer& inConnectorPresets,
                         const VarNameToValueContainer& stateVarPresets,
                         const ActorTypeSpecializationDescriptorPtr& specialization);

  Id _id;
  Model* _program;
  device::model::DeviceInstance* _deviceInstance;
  util::XmlString _variantName;
  ActorTypeId _actorTypeId;
  VarNameToValueContainer _inConnectorPresets;
  VarNameToValueContainer _stateVarPresets;
  ActorVariantResourceRequirementContainer _requirements;
  ActorTypeSpecializationDescriptorPtr _specialization;
  std::int32_t _numberOfInstances;
  model::GuiInfo _guiInfo;
  ActorVariantAttributesPtr _attributes;
};

} // namespace sdf
} // namespace morlin

#endif
