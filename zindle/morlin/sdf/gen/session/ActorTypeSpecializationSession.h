#ifndef MORLIN_SDF_GEN_SESSION_ACTORTYPESPECIALIZATIONSESSION_H
#define MORLIN_SDF_GEN_SESSION_ACTORTYPESPECIALIZATIONSESSION_H

#include <map>
#include <set>

#include "tessil/unordered_set.h"

#include <boost/shared_ptr.hpp>

#include "morlin/sdf/gen/session/ConfigurationSession.h"
#include "morlin/sdf/model/ActorTypeSpecialization.h"

namespace morlin {
namespace sdf {
class Actor;
namespace gen {
namespace session {

class ActorTypeSpecializationSession;
typedef boost::shared_ptr<ActorTypeSpecializationSession> ActorTypeSpecializationSessionPtr;

/// The unit-type specialisations that the units of one or more diagrams use, each once (equal
/// specialisations share an entry whose key, the representative, is the first one met), with the
/// units collected for each, numbered 0, 1, 2 ... per specialisation in collection order, the unit
/// functions that program code calls for each, and a configuration session. Units are held by
/// plain pointer: the diagrams whose units were collected must outlive the session.
class ActorTypeSpecializationSession {
public:
  /// The unit functions that program code calls.
  enum CodeTemplateType { TEMPLATE_START = 0, TEMPLATE_STEP = 1, TEMPLATE_STOP = 2 };
  typedef std::set<CodeTemplateType> CodeTemplateSet;

  /// Specialisation to the functions recorded for it, in specialisation order.
  class ActorTypeSpecializationContainer
      : public std::map<ActorTypeSpecializationPtr, CodeTemplateSet, ltActorTypeSpecialization> {
  public:
    static const ActorTypeSpecializationPtr& specializationFromIterator(const const_iterator& it) {
      return it->first;
    }
    static const CodeTemplateSet& codeTemplateSetFromIterator(const const_iterator& it) { return it->second; }
  };

  /// The units of one specialisation, iterated in the order they were collected.
  typedef util::unordered_set<Actor*> ActorContainer;

  /// A new session with a configuration session of its own.
  static ActorTypeSpecializationSessionPtr create();

  /// Collects one unit under its specialisation (a new entry when no equal one is held), with the
  /// next instance number of that specialisation.
  void addActorSpecialization(const boost::shared_ptr<Actor>& actor);
  /// Adds the specialisation with no functions unless an equal one is held.
  void addSpecialization(const ActorTypeSpecializationPtr& specialization);
  bool hasSpecialization(const ActorTypeSpecializationPtr& specialization) const;
  /// The entry of the equal specialisation, or specializationsEnd().
  ActorTypeSpecializationContainer::const_iterator
  findSpecialization(const ActorTypeSpecializationPtr& specialization) const;

  /// Records that the specialisation's function of that kind is called; the specialisation is
  /// added when the session does not hold an equivalent one yet.
  void useSpecializationTemplate(const ActorTypeSpecializationPtr& specialization, CodeTemplateType type);

  // These take a representative (as the session hands out) or a collected unit, looked up by
  // pointer; anything else throws std::out_of_range.
  ActorContainer::order_iterator
  specializationActorsBegin(const ActorTypeSpecializationPtr& representative) const;
  ActorContainer::order_iterator
  specializationActorsEnd(const ActorTypeSpecializationPtr& representative) const;
  unsigned int getNumSpecializationInstances(const ActorTypeSpecializationPtr& representative) const;
  unsigned int actorInstanceNumber(const Actor* actor) const;

  ActorTypeSpecializationContainer::const_iterator specializationsBegin() const {
    return _specializations.begin();
  }
  ActorTypeSpecializationContainer::const_iterator specializationsEnd() const {
    return _specializations.end();
  }
  const ConfigurationSessionPtr& configurationSession() const { return _configurationSession; }

protected:
  ActorTypeSpecializationSession();

  /// The entry of the specialisation or of an equivalent one, made empty when there is none.
  CodeTemplateSet& entry(const ActorTypeSpecializationPtr& specialization);
  /// The units of a representative; throws std::out_of_range for any other specialisation.
  const ActorContainer& actorsOf(const ActorTypeSpecializationPtr& representative) const;

private:
  ActorTypeSpecializationContainer _specializations;
  std::map<ActorTypeSpecializationPtr, unsigned int> _instanceCounts;
  std::map<const Actor*, unsigned int> _instanceNumbers;
  std::map<ActorTypeSpecializationPtr, ActorContainer> _actors;
  ConfigurationSessionPtr _configurationSession;
};

} // namespace session
} // namespace gen
} // namespace sdf
} // namespace morlin

#endif
