#ifndef MORLIN_SDF_GEN_SESSION_ACTORTYPESPECIALIZATIONSESSION_H
#define MORLIN_SDF_GEN_SESSION_ACTORTYPESPECIALIZATIONSESSION_H

#include <map>
#include <set>

#include <boost/shared_ptr.hpp>

#include "morlin/sdf/gen/session/ConfigurationSession.h"
#include "morlin/sdf/model/ActorTypeSpecialization.h"

namespace morlin {
namespace sdf {
namespace gen {
namespace session {

class ActorTypeSpecializationSession;
typedef boost::shared_ptr<ActorTypeSpecializationSession> ActorTypeSpecializationSessionPtr;

/// The unit-type specialisations one diagram uses, each once (equivalent specialisations share an
/// entry), with the unit functions that program code calls for each, and the diagram's
/// configuration session.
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

  /// A new session with a configuration session of its own.
  static ActorTypeSpecializationSessionPtr create();

  /// Records that the specialisation's function of that kind is called; the specialisation is
  /// added when the session does not hold an equivalent one yet.
  void useSpecializationTemplate(const ActorTypeSpecializationPtr& specialization, CodeTemplateType type);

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

private:
  ActorTypeSpecializationContainer _specializations;
  ConfigurationSessionPtr _configurationSession;
};

} // namespace session
} // namespace gen
} // namespace sdf
} // namespace morlin

#endif
