/*
 * Builds unit variants from XML or from given parts, registers them with the project, and presets
 * and counts the units made from them. Reading an element ends in the create overload that takes
 * the parts, as does binding a copy to a diagram, so registration happens in one place.
 * Specialisation, presets and attributes are kept in the variant until applyVariantSpecialization
 * or the attribute getters use them. Graph notifications then drive the resource claims and use
 * counts of the device instance. The name is part of the registry's index key, so renaming must go
 * through setVariantName.
 */
#include "morlin/sdf/model/ActorVariantDescriptor.h"

#include <stdexcept>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/model/ChildElements.h"
#include "morlin/model/Project.h"
#include "morlin/model/Type.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/MissingVariable.h"
#include "morlin/sdf/model/Model.h"
#include "tessil/PathConversions.h"
#include "tessil/Log.h"
#include "tessil/xercesc/DOMUtil.h"
#include "tessil/Quoted.h"

namespace morlin {
namespace sdf {

namespace {

// Writes each preset into the variable of that name, parsed with the variable's current data type.
template <class Lookup>
void applyPresets(const ActorVariantDescriptor::VarNameToValueContainer& presets, const Lookup& lookup,
                  const tyk::core::Message& kind, const util::XmlString& variantName) {
  // The container is a std::map, so presets are written in name order. The lookup decides whether
  // inputs or state variables are meant.
  for (const auto& preset : presets) {
    const auto variable = lookup(preset.first);
    if (!variable) {
      tessil::Log::singleton() << tessil::Log::Warning
                               << TYK_MESSAGE(
                                      "morlin::sdf::ActorVariantDescriptor",
                                      "Attempted to initialize non-existing %1 \"%2\" with value \"%3\" when "
                                      "instantiating actor variant type \"%4\"!")
                                      .arg(kind)
                                      .arg(preset.first)
                                      .arg(preset.second.toStdString())
                                      .arg(variantName.toStdString())
                               << '\n';
      // One unknown name costs only its own preset; the remaining ones are still written.
      continue;
    }
    // The text is parsed only now, with the type the variable has at this moment. A type changed
    // by a specialisation is therefore the one that counts, which is why
    // applyVariantSpecialization runs its specialisation first.
    variable->write(variable->getType()->createInstance(preset.second));
  }
}

using XERCES_CPP_NAMESPACE::DOMElement;

tessil::Log& descriptorLog() { return tessil::Log::singleton(); }

using util::quoted;

// Xerces answers an empty string for an attribute that is not there, so callers test isEmpty() and
// treat an absent attribute and an empty one alike.
util::XmlString descriptorAttribute(DOMElement* element, const char* name) {
  return util::XmlString(element->getAttribute(util::XmlString(name)));
}

/// The instance name, the device type's XML id and the type's folder, quoted, of a device instance
/// that has a device type; false for none.
bool deviceContext(device::model::DeviceInstance* instance, std::string& name, std::string& typeId,
                   std::string& folder) {
  // On false the three strings stay untouched, so callers may use them only after a true answer.
  if (!instance || !instance->deviceType()) {
    return false;
  }
  name = quoted(instance->instanceName().toStdString());
  typeId = quoted(instance->deviceType()->getXmlId().toStdString());
  folder = quoted(util::pathToStdString(instance->deviceType()->path()));
  return true;
}

/// The specialisation element a dev:utspec attribute names: the document's element of that XML ID,
/// or, in a document read without its schema, the dev:utspec element whose md:id is the name.
DOMElement* findSpecialization(DOMElement* element, const util::XmlString& id) {
  XERCES_CPP_NAMESPACE::DOMDocument* document = element->getOwnerDocument();
  // Xerces finds an element by ID only when the attribute is known to be of type ID, which a
  // schema or DTD normally declares. Without that the answer is null and the scan below takes
  // over.
  if (DOMElement* found = document->getElementById(id)) {
    return found;
  }
  const util::XmlString idName("md:id");
  // The tag is matched with its prefix as written, so a document that binds another prefix to the
  // same namespace yields no candidates here.
  XERCES_CPP_NAMESPACE::DOMNodeList* candidates =
      document->getElementsByTagName(util::XmlString("dev:utspec"));
  for (XMLSize_t i = 0; i < candidates->getLength(); ++i) {
    DOMElement* candidate = static_cast<DOMElement*>(candidates->item(i));
    // The list is in document order, so the first of several elements with the same md:id wins.
    // The element stays owned by the document; callers must not release it.
    if (id == candidate->getAttribute(idName)) {
      return candidate;
    }
  }
  return nullptr;
}

} // namespace

// Every failure returns or throws before the other create overload is called, so a variant that
// could not be read never reaches the registry. The actor type is looked up first, then name and
// presets are read, then the specialisation is resolved; requirements, GUI information and
// attributes are added to the finished object.
ActorVariantDescriptorPtr ActorVariantDescriptor::create(DOMElement* element, Model* program,
                                                         device::model::DeviceInstance* deviceInstance) {
  if (!element) {
    throw std::invalid_argument("A unit variant is read from an element.");
  }
  // Used only for log messages, and filled only when withDevice is true.
  std::string instanceName, deviceTypeId, deviceFolder;
  const bool withDevice = deviceContext(deviceInstance, instanceName, deviceTypeId, deviceFolder);

  const util::XmlString typeId = descriptorAttribute(element, "dev:type");
  const ActorTypePtr actorType = ActorTypeRegistry::singleton()->getType(typeId);
  if (!actorType) {
    descriptorLog() << tessil::Log::Warning << "Actor type " << quoted(typeId.toStdString());
    if (withDevice) {
      descriptorLog() << ", which is needed for device instance " << instanceName << " of type "
                      << deviceTypeId << " defined in " << deviceFolder
                      << ", could not be found in the unit library!" << '\n';
    } else {
      descriptorLog()
          << ", which is referred to from within a device, could not be found in the unit library!" << '\n';
    }
    return ActorVariantDescriptorPtr();
  }
  util::XmlString variantName = descriptorAttribute(element, "dev:name");
  // A unit without dev:name goes by its type: dev:type "Mixer" with no name gives a variant named
  // "Mixer".
  if (variantName.isEmpty()) {
    variantName = typeId;
  }
  // The presets stay text here. They are parsed when a unit is made, because the data type of a
  // variable may depend on the specialisation.
  VarNameToValueContainer inPresets;
  VarNameToValueContainer statePresets;
  Model::parseVarExprs(element, "dev:inConnectorExprs", inPresets);
  Model::parseVarExprs(element, "dev:stateVarExprs", statePresets);

  // Stays null when dev:utspec is absent or empty, which is no error; applyVariantSpecialization
  // then only writes the presets.
  ActorTypeSpecializationDescriptorPtr specialization;
  const util::XmlString specId = descriptorAttribute(element, "dev:utspec");
  if (!specId.isEmpty()) {
    DOMElement* specElement = findSpecialization(element, specId);
    if (!specElement) {
      const std::string lead = "The actor type specialization named " + quoted(specId.toStdString()) +
                               ", which is needed for actor variant " + quoted(variantName.toStdString());
      if (withDevice) {
        descriptorLog() << tessil::Log::Error << lead << " in device instance " << instanceName << " of type "
                        << deviceTypeId << " defined in " << deviceFolder
                        << ", could not be found in the device specification!" << '\n';
      }
      descriptorLog() << tessil::Log::Error << lead << ", could not be found in the device specification!"
                      << '\n';
      return ActorVariantDescriptorPtr();
    }
    specialization = ActorTypeSpecializationDescriptor::create(specElement);
  }

  // This call already enters the variant into the project registry if there is one. The steps
  // below change the same shared object, so the registered variant gets them too. They must leave
  // program, actor type and name alone, since the registry's name index is keyed by these.
  const ActorVariantDescriptorPtr variant = create(program, deviceInstance, variantName, actorType->getId(),
                                                   inPresets, statePresets, specialization);
  if (DOMElement* requirements =
          util::DOMUtil::getUniqueChildElementByName(element, "dev:unitRequirements", false, false)) {
    variant->loadUnitRequirements(variantName, requirements, deviceInstance);
  }
  if (DOMElement* guiInfo =
          util::DOMUtil::getUniqueChildElementByName(element, "dev:guiinfo", false, false)) {
    variant->_guiInfo = model::GuiInfo(guiInfo);
    // Being hidden is only logged; the variant is still registered and returned like a visible
    // one.
    if (!variant->_guiInfo.isVisible()) {
      descriptorLog() << tessil::Log::Verbose
                      << TYK_MESSAGE("morlin::sdf::ActorVariantDescriptor", "Actor type \"%1\" is hidden")
                             .arg(typeId.toStdString())
                      << '\n';
    }
  }
  // Without this element the variant keeps the set its constructor made, so _attributes is not
  // null in either case.
  if (DOMElement* attributes =
          util::DOMUtil::getUniqueChildElementByName(element, "dev:attributes", false, false)) {
    variant->_attributes = ActorVariantAttributes::create(attributes);
  }
  return variant;
}

void ActorVariantDescriptor::loadUnitRequirements(const util::XmlString& variantName, DOMElement* element,
                                                  device::model::DeviceInstance* deviceInstance) {
  // The names are converted once, outside the lambda, rather than for each child.
  const util::XmlString resourceName("dev:resource");
  const util::XmlString resourceClassName("dev:resourceclass");
  model::forEachChildElement(element, [&](DOMElement* child) {
    if (resourceName == child->getTagName()) {
      const util::XmlString quantityText = descriptorAttribute(child, "dev:quantity");
      // The text is tested first because a missing quantity means one piece, not zero: no
      // dev:quantity gives 1, "3" gives 3.
      const int quantity = quantityText.isEmpty() ? 1 : util::DOMUtil::getIntAttribute(child, "dev:quantity");
      _requirements.addRequirement(descriptorAttribute(child, "dev:name"), quantity);
    } else if (resourceClassName == child->getTagName()) {
      // A resource class adds nothing to _requirements, so later claims do not take it into
      // account. The message is put together in pieces, with the device part only when a device
      // type is known.
      std::string instanceName, deviceTypeId, deviceFolder;
      descriptorLog() << tessil::Log::Warning << "The actor variant " << quoted(variantName.toStdString());
      if (deviceContext(deviceInstance, instanceName, deviceTypeId, deviceFolder)) {
        descriptorLog() << ", which is needed for device instance " << instanceName << " of type "
                        << deviceTypeId << " defined in " << deviceFolder << ",";
      }
      descriptorLog() << " requires resource classes, which are not yet implemented!" << '\n';
    }
  });
}

// Both other ways of making a variant end here. The variant is returned whether or not it was
// registered: without a device instance, project or registry it simply exists outside the name
// index, and the result of addType is not passed on.
ActorVariantDescriptorPtr
ActorVariantDescriptor::create(Model* program, device::model::DeviceInstance* deviceInstance,
                               const util::XmlString& variantName, const ActorTypeId& actorTypeId,
                               const VarNameToValueContainer& inConnectorPresets,
                               const VarNameToValueContainer& stateVarPresets,
                               const ActorTypeSpecializationDescriptorPtr& specialization) {
  ActorVariantDescriptorPtr variant(new ActorVariantDescriptor(program, deviceInstance, variantName,
                                                               actorTypeId, inConnectorPresets,
                                                               stateVarPresets, specialization));
  model::Project* project = deviceInstance ? deviceInstance->getProject() : nullptr;
  if (project && project->actorVariantRegistry()) {
    // The XML id is the text of the unique id, not the variant name, because several bound copies
    // may share one name. Removal has to pass the same pair, as removeProgramVariants does.
    project->actorVariantRegistry()->addType(variant->_id, util::XmlString(variant->_id.toString()), variant);
  }
  return variant;
}

ActorVariantDescriptorPtr
ActorVariantDescriptor::createBoundDescriptor(const ActorVariantDescriptorPtr& variant, Model* program,
                                              device::model::DeviceInstance* deviceInstance) {
  // Unlike create, which accepts null for program and device instance, binding needs all three.
  if (!variant || !program || !deviceInstance) {
    throw std::invalid_argument("A variant is bound to a program of a device instance.");
  }
  // Going through create gives the copy its own id, a unit count of zero and its own registry
  // entry; the count of the source variant is not carried over.
  ActorVariantDescriptorPtr bound =
      create(program, deviceInstance, variant->_variantName, variant->_actorTypeId,
             variant->_inConnectorPresets, variant->_stateVarPresets, variant->_specialization);
  // These three are not parameters of create and are set afterwards. Requirements and GUI
  // information are held by value, so later changes to them on one variant leave the other alone;
  // the attributes are a shared pointer, so a changed setting shows in both.
  bound->_requirements = variant->_requirements;
  bound->_guiInfo = variant->_guiInfo;
  bound->_attributes = variant->_attributes;
  return bound;
}

// Program and device instance are kept as plain pointers that this class does not delete, so both
// must outlive their use here. The attribute set is created at once, so that allowsRename and
// actorName can use it without a null test.
ActorVariantDescriptor::ActorVariantDescriptor(Model* program, device::model::DeviceInstance* deviceInstance,
                                               const util::XmlString& variantName,
                                               const ActorTypeId& actorTypeId,
                                               const VarNameToValueContainer& inConnectorPresets,
                                               const VarNameToValueContainer& stateVarPresets,
                                               const ActorTypeSpecializationDescriptorPtr& specialization)
    : _program(program), _deviceInstance(deviceInstance), _variantName(variantName),
      _actorTypeId(actorTypeId), _inConnectorPresets(inConnectorPresets), _stateVarPresets(stateVarPresets),
      _specialization(specialization), _numberOfInstances(0), _attributes(ActorVariantAttributes::create()) {}

ActorVariantDescriptor::~ActorVariantDescriptor() = default;

void ActorVariantDescriptor::setVariantName(const util::XmlString& name) {
  // Copied before the assignment, because the registry still files the variant under the old name
  // and needs it to find the entry.
  const util::XmlString oldName = _variantName;
  _variantName = name;
  model::Project* project = _deviceInstance ? _deviceInstance->getProject() : nullptr;
  if (project && project->actorVariantRegistry()) {
    // Must follow the assignment: the registry reads variantName() to build the new key.
    project->actorVariantRegistry()->variantRenamed(*this, oldName);
  }
}

// Looked up on each call instead of being kept, so the answer follows the present state of the
// type registry.
ActorTypePtr ActorVariantDescriptor::actorType() const {
  return ActorTypeRegistry::singleton()->getType(_actorTypeId);
}

bool ActorVariantDescriptor::allowsRename() const {
  return _attributes->getBooleanValue(ActorVariantAttributes::ALLOWRENAME, true);
}

std::string ActorVariantDescriptor::actorName(const std::string& fallback) const {
  return _attributes->getValue(ActorVariantAttributes::ACTORNAME, fallback);
}

// The order matters: the specialisation may settle the data types of the connectors and state
// variables, and the presets are then parsed with the types found there.
void ActorVariantDescriptor::applyVariantSpecialization(Actor& actor) const {
  if (_specialization) {
    for (auto it = actor.getInConnectorsBegin(); it != actor.getInConnectorsEnd(); ++it) {
      _specialization->applyActorTypeSpecializations(
          actor, Actor::ConnectorContainer::connectorFromIterator(it).get());
    }
    for (auto it = actor.getOutConnectorsBegin(); it != actor.getOutConnectorsEnd(); ++it) {
      _specialization->applyActorTypeSpecializations(
          actor, Actor::ConnectorContainer::connectorFromIterator(it).get());
    }
    for (auto it = actor.getStateVariablesBegin(); it != actor.getStateVariablesEnd(); ++it) {
      _specialization->applyActorTypeSpecializations(
          actor, Actor::StateVariableContainer::stateVariableFromIterator(it).get());
    }
  }
  // The lambdas hold the actor by reference, which is fine because applyPresets uses them only
  // during the call. The kind word and variant name serve the warning alone.
  applyPresets(
      _inConnectorPresets, [&actor](const std::string& name) { return actor.getInConnector(name); },
      missing::kindWord(missing::Input), _variantName);
  applyPresets(
      _stateVarPresets, [&actor](const std::string& name) { return actor.getStateVariable(name); },
      missing::kindWord(missing::State), _variantName);
}

// Added and removed units take mirrored paths: claim or free the resources first, then adjust this
// diagram's count and the device instance's count for the variant name.
void ActorVariantDescriptor::on_notify(const observer::DataRole& role, const observer::Observable*,
                                       const tyk::core::variant::Variant& value) {
  if (role != observer::GRAPH_ELEMENT_ADDED && role != observer::GRAPH_ELEMENT_REMOVED) {
    return;
  }
  // Only a unit's own notifications count; edges announce on the graph, not on units.
  bool isActor = false;
  // Only the flag matters; the unit itself is not needed, since each notification counts as one
  // unit.
  value.get<ActorPtr>(&isActor);
  if (!isActor) {
    return;
  }
  // Without a device instance there is nothing to claim from, and _numberOfInstances does not move
  // either.
  if (!_deviceInstance) {
    return;
  }
  // A failed claim or free is reported and the unit is counted all the same, so that use counts
  // always follow the units in the graph.
  if (role == observer::GRAPH_ELEMENT_ADDED) {
    if (!_deviceInstance->claimResources(*this)) {
      descriptorLog() << tessil::Log::Error << "Unable to claim resources for actor variant "
                      << quoted(_variantName.toStdString()) << "!" << '\n';
    }
    ++_numberOfInstances;
    _deviceInstance->incrementActorVariantGlobalUseCount(_variantName);
  } else {
    if (!_deviceInstance->freeResources(*this)) {
      descriptorLog() << tessil::Log::Error << "Unable to free resources for actor variant "
                      << quoted(_variantName.toStdString()) << "!" << '\n';
    }
    // Keeps the count from going negative: one added and two removed notifications give 1, 0, 0.
    if (_numberOfInstances > 0) {
      --_numberOfInstances;
    }
    _deviceInstance->decrementActorVariantGlobalUseCount(_variantName);
  }
}

} // namespace sdf
} // namespace morlin
