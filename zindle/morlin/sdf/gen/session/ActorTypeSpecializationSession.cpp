/*
 * Records which specialisations a program uses, numbers the units of each and notes the functions
 * called for them. The main map compares specialisations by content, while the count and unit maps
 * are keyed by pointer, so writes to those first go through the main map to find the
 * representative. Code that reads units or counts must pass that same pointer, which it gets by
 * iterating the session or from findSpecialization().
 */
#include "morlin/sdf/gen/session/ActorTypeSpecializationSession.h"

#include <stdexcept>

#include "morlin/sdf/model/Actor.h"

namespace morlin {
namespace sdf {
namespace gen {
namespace session {

ActorTypeSpecializationSession::ActorTypeSpecializationSession()
    : _configurationSession(ConfigurationSession::create()) {}

ActorTypeSpecializationSessionPtr ActorTypeSpecializationSession::create() {
  return ActorTypeSpecializationSessionPtr(new ActorTypeSpecializationSession);
}

ActorTypeSpecializationSession::CodeTemplateSet&
ActorTypeSpecializationSession::entry(const ActorTypeSpecializationPtr& specialization) {
  if (!specialization) {
    throw std::invalid_argument("A specialisation session records specialisations, not null.");
  }
  // The map keeps the key it already has when an equal specialisation arrives, so the first
  // pointer stays the representative.
  return _specializations[specialization];
}

void ActorTypeSpecializationSession::addActorSpecialization(const boost::shared_ptr<Actor>& actor) {
  if (!actor) {
    throw std::invalid_argument("A specialisation session collects units, not null.");
  }
  const ActorTypeSpecializationPtr& specialization = actor->getActorTypeSpecialization();
  // Called first, so that a null specialisation throws before any number is handed out.
  entry(specialization);
  // If units A and B have equal specialisations held by different pointers, both are filed under
  // A's pointer, with numbers 0 and 1.
  const ActorTypeSpecializationPtr& representative = _specializations.find(specialization)->first;
  unsigned int& count = _instanceCounts[representative];
  _instanceNumbers[actor.get()] = count;
  ++count;
  _actors[representative].insert(actor.get());
}

void ActorTypeSpecializationSession::addSpecialization(const ActorTypeSpecializationPtr& specialization) {
  entry(specialization);
}

bool ActorTypeSpecializationSession::hasSpecialization(
    const ActorTypeSpecializationPtr& specialization) const {
  return findSpecialization(specialization) != _specializations.end();
}

ActorTypeSpecializationSession::ActorTypeSpecializationContainer::const_iterator
ActorTypeSpecializationSession::findSpecialization(const ActorTypeSpecializationPtr& specialization) const {
  // Null counts as not found and never reaches the map's comparison.
  return specialization ? _specializations.find(specialization) : _specializations.end();
}

const ActorTypeSpecializationSession::ActorContainer&
ActorTypeSpecializationSession::actorsOf(const ActorTypeSpecializationPtr& representative) const {
  // Shared by all calls, so that begin and end for a specialisation added without units come from
  // the same empty container.
  static const ActorContainer none;
  const auto found = _specializations.find(representative);
  if (!representative || found == _specializations.end() || found->first != representative) {
    throw std::out_of_range("The specialisation is not one this session hands out.");
  }
  const auto actors = _actors.find(representative);
  return actors == _actors.end() ? none : actors->second;
}

ActorTypeSpecializationSession::ActorContainer::order_iterator
ActorTypeSpecializationSession::specializationActorsBegin(
    const ActorTypeSpecializationPtr& representative) const {
  return actorsOf(representative).beginInOrder();
}

ActorTypeSpecializationSession::ActorContainer::order_iterator
ActorTypeSpecializationSession::specializationActorsEnd(
    const ActorTypeSpecializationPtr& representative) const {
  return actorsOf(representative).endInOrder();
}

unsigned int ActorTypeSpecializationSession::getNumSpecializationInstances(
    const ActorTypeSpecializationPtr& representative) const {
  // Called only for its check: without it, an equal specialisation held by another pointer would
  // quietly count as 0.
  actorsOf(representative);
  const auto count = _instanceCounts.find(representative);
  return count == _instanceCounts.end() ? 0u : count->second;
}

unsigned int ActorTypeSpecializationSession::actorInstanceNumber(const Actor* actor) const {
  // at() throws std::out_of_range for a unit that was not collected, which instanceState() relies
  // on.
  return _instanceNumbers.at(actor);
}

void ActorTypeSpecializationSession::useSpecializationTemplate(
    const ActorTypeSpecializationPtr& specialization, CodeTemplateType type) {
  // Repeated calls for the same kind leave a single entry.
  entry(specialization).insert(type);
}

} // namespace session
} // namespace gen
} // namespace sdf
} // namespace morlin
