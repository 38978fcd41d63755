#include "morlin/sdf/gen/session/ActorTypeSpecializationSession.h"

#include <stdexcept>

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
  return _specializations[specialization];
}

void ActorTypeSpecializationSession::useSpecializationTemplate(
    const ActorTypeSpecializationPtr& specialization, CodeTemplateType type) {
  entry(specialization).insert(type);
}

} // namespace session
} // namespace gen
} // namespace sdf
} // namespace morlin
