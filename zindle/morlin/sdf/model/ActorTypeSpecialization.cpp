/*
 * Pairs a unit type with the type registry of one unit instance and answers type look-ups,
 * ordering and identifier requests for the pair. The registry is held by reference, so look-ups,
 * comparisons and newly built identifier text follow its current content. Identifiers go through
 * the serialization session, which lets separate objects with the same combination end up with one
 * id.
 */
#include "morlin/sdf/model/ActorTypeSpecialization.h"

#include <stdexcept>

#include "morlin/gen/VisitorCast.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/Type.h"
#include "morlin/sdf/gen/NoSDFVisitor.h"
#include "morlin/sdf/gen/SDFVisitor.h"
#include "tessil/Exception.h"

namespace morlin {
namespace sdf {

ActorTypeSpecialization::ActorTypeSpecialization(const ActorTypePtr& actorType, model::TypeRegistry& registry)
    : _actorType(actorType), _typeRegistry(registry) {}

ActorTypeSpecialization::~ActorTypeSpecialization() = default;

// The null check here is what lets the other methods dereference the unit type unchecked, since
// the constructor is private.
ActorTypeSpecializationPtr ActorTypeSpecialization::create(const ActorTypePtr& actorType,
                                                           model::TypeRegistry& registry) {
  if (!actorType) {
    throw std::invalid_argument("A unit-type specialisation needs a unit type.");
  }
  return ActorTypeSpecializationPtr(new ActorTypeSpecialization(actorType, registry));
}

std::string ActorTypeSpecialization::getIdentifier(morlin::gen::session::SerializationIdSession&) {
  throw util::Exception("A unit-type specialisation is identified together with its program.");
}

// With a program, the method calls itself with null first, so the combination is registered in the
// session before the program's id is appended.
std::string ActorTypeSpecialization::getIdentifier(morlin::gen::session::SerializationIdSession& session,
                                                   Model* program) {
  if (program) {
    // The session keeps one id per object: the id with a program is derived from the one without,
    // so that asking for both (as generated code does) gives both.
    return getIdentifier(session, nullptr) + "_" + session.getSDFModelId(program);
  }
  // For a unit type identified as U whose templates currently stand for types with C identifiers a
  // and b, in type-id order, the text is U_a_b.
  const std::string text = [this, &session] {
    std::string made = _actorType->getIdentifier(session);
    for (auto it = _typeRegistry.getByIdBegin(); it != _typeRegistry.getByIdEnd(); ++it) {
      made += "_" + it->second->getXmlId(false).toCIdentifier();
    }
    return made;
  }();
  // Searching by text, not by object, makes a second specialisation with equal text take the id of
  // the one already registered.
  ActorTypeSpecialization* known = session.getActorTypeSpecialization(text);
  if (known) {
    return session.getActorTypeSpecializationId(known);
  }
  return session.addActorTypeSpecialization(this, text, false, true);
}

void ActorTypeSpecialization::acceptGenerator(tessil::gen::Generator& generator) {
  morlin::gen::visitorCast<gen::SDFVisitor, gen::NoSDFVisitor>(generator).visitActorTypeSpecialization(
      getPtr());
}

bool ActorTypeSpecialization::addType(const model::TypeId&, const util::XmlString&, const model::TypePtr&) {
  throw util::Exception("Types cannot be added through a unit-type specialisation.");
}

// The instance's registry must come first: the other order would let the unit type's template hide
// the instance's own copy and its choice.
model::TypePtr ActorTypeSpecialization::getType(const model::TypeId& id) const {
  const model::TypePtr own = _typeRegistry.getType(id);
  return own ? own : _actorType->getType(id);
}

model::TypePtr ActorTypeSpecialization::getType(const util::XmlString& xmlId) const {
  const model::TypePtr own = _typeRegistry.getType(xmlId);
  return own ? own : _actorType->getType(xmlId);
}

// Registries are compared only within one unit type. Changing a template's choice can change the
// result, so it must not happen while the object is a key in an ordered container.
bool ActorTypeSpecialization::operator<(const ActorTypeSpecialization& other) const {
  const ActorTypeId& mine = _actorType->getId();
  const ActorTypeId& theirs = other._actorType->getId();
  if (mine != theirs) {
    return mine < theirs;
  }
  return _typeRegistry < other._typeRegistry;
}

} // namespace sdf
} // namespace morlin
