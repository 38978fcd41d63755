/*
 * Reads stored template choices from XML and later applies them to variables of a unit instance.
 * Reading only collects names; they are resolved when a choice is applied, through the unit type
 * found in the process-wide registry, so the unit library has to be loaded by then. Applying
 * changes the type template that the variable points to, not the variable itself.
 */
#include "morlin/sdf/model/ActorTypeSpecializationDescriptor.h"

#include <stdexcept>

#include <boost/pointer_cast.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include "morlin/model/ChildElements.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/model/Variable.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/Log.h"

using XERCES_CPP_NAMESPACE::DOMElement;

namespace morlin {
namespace sdf {

ActorTypeSpecializationDescriptorPtr ActorTypeSpecializationDescriptor::create(DOMElement* element) {
  if (!element) {
    throw std::invalid_argument("A specialisation descriptor is read from an element.");
  }
  ActorTypeSpecializationDescriptorPtr descriptor(new ActorTypeSpecializationDescriptor);
  const util::XmlString specName("md:spec");
  const util::XmlString typeName("md:type");
  const util::XmlString currName("md:curr");
  // The prefixed tag name is compared, not the namespace, so a child counts only when written with
  // the md: prefix; other children are skipped.
  model::forEachChildElement(element, [&](DOMElement* child) {
    if (specName == child->getTagName()) {
      descriptor->_specializations.addSpecialization(util::XmlString(child->getAttribute(typeName)),
                                                     util::XmlString(child->getAttribute(currName)));
    }
  });
  return descriptor;
}

void ActorTypeSpecializationDescriptor::applyActorTypeSpecializations(const ActorTypeId& actorTypeId,
                                                                      model::Variable* variable) const {
  if (!variable) {
    return;
  }
  // The cast gives null for a plain data type as well as for a variable without a type, and both
  // end the call here.
  const boost::shared_ptr<model::TypeTemplate> typeTemplate =
      boost::dynamic_pointer_cast<model::TypeTemplate>(variable->getType());
  if (!typeTemplate) {
    return;
  }
  const ActorTypePtr actorType = ActorTypeRegistry::singleton()->getType(actorTypeId);
  // With T set to A and S set to B, a variable whose template is T skips the S entry and selects
  // A. Template names are unique in the container, so at most one entry fits.
  for (auto it = _specializations.begin(); it != _specializations.end(); ++it) {
    const util::XmlString& templateName = ActorTypeSpecializationContainer::typeIdFromIterator(it);
    if (typeTemplate->getXmlId(true) != templateName) {
      continue;
    }
    // Deprecated names are replaced before the look-up, so older stored choices still resolve; the
    // error below therefore shows the replaced name.
    const util::XmlString chosen = util::DeprecatedTypeMap::replaceDeprecatedType(
        ActorTypeSpecializationContainer::currSpecFromIterator(it));
    // An unregistered unit type is treated like an unknown data type: the matching choice is
    // logged and the template keeps its selection.
    const model::TypePtr resolved = actorType ? actorType->getType(chosen) : model::TypePtr();
    if (!resolved) {
      tessil::Log::singleton() << tessil::Log::Error
                               << TYK_MESSAGE(
                                      "morlin::sdf::ActorTypeSpecializationDescriptor",
                                      "Unknown data type \"%1\" chosen for type template \"%2\" of variable "
                                      "\"%3\"; the choice is not applied.")
                                      .arg(chosen.toStdString())
                                      .arg(templateName.toStdString())
                                      .arg(variable->getVarName())
                               << '\n';
      continue;
    }
    // The id is read once from the resolved type, so the template stores a selection and no link
    // to that type object.
    typeTemplate->setCurrentSpecializationId(resolved->getCurrentSpecializationId());
  }
}

// Only the type id is taken from the unit; whether the variable belongs to it is not checked, so
// the caller must pass a matching pair.
void ActorTypeSpecializationDescriptor::applyActorTypeSpecializations(const Actor& actor,
                                                                      model::Variable* variable) const {
  applyActorTypeSpecializations(actor.getTypeId(), variable);
}

} // namespace sdf
} // namespace morlin
