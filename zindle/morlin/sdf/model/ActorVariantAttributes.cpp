/*
 * Defines the three setting keys of a unit variant and the two factories for its attribute set,
 * one without input and one filled by the util::KeyValue base from an XML element.
 */
#include "morlin/sdf/model/ActorVariantAttributes.h"

namespace morlin {
namespace sdf {

const std::string ActorVariantAttributes::ACTORNAME("actor-name");
const std::string ActorVariantAttributes::ALLOWRENAME("allow-rename");
const std::string ActorVariantAttributes::DISPLAYNAME("display-name");

// The constructors are private, which boost::make_shared could not reach, so both factories use
// new.
ActorVariantAttributesPtr ActorVariantAttributes::create() {
  return ActorVariantAttributesPtr(new ActorVariantAttributes);
}

ActorVariantAttributesPtr ActorVariantAttributes::create(XERCES_CPP_NAMESPACE::DOMElement* element) {
  return ActorVariantAttributesPtr(new ActorVariantAttributes(element));
}

ActorVariantAttributes::ActorVariantAttributes(XERCES_CPP_NAMESPACE::DOMElement* element)
    : util::KeyValue(element) {}

ActorVariantAttributes::~ActorVariantAttributes() = default;

} // namespace sdf
} // namespace morlin
