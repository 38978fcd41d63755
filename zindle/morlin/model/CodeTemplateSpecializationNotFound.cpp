/*
 * Builds the error for a specialization that no code template matches and keeps the specialization
 * for the handler to read.
 */
#include "morlin/model/CodeTemplateSpecializationNotFound.h"

#include <string>

#include "morlin/sdf/model/ActorTypeSpecialization.h"

namespace morlin {

namespace {

// Without a specialization the bracketed part is left out, and the text is just "No matching
// specialization for code template."
std::string message(const boost::shared_ptr<sdf::ActorTypeSpecialization>& specialization,
                    gen::session::SerializationIdSession& session) {
  std::string text = "No matching specialization for code template";
  if (specialization) {
    text += " (specialization: " + specialization->getIdentifier(session, nullptr) + ")";
  }
  return text + ".";
}

} // namespace

// The base class is initialised before _specialization, so the message is made from the parameter.
CodeTemplateSpecializationNotFound::CodeTemplateSpecializationNotFound(
    const boost::shared_ptr<sdf::ActorTypeSpecialization>& specialization,
    gen::session::SerializationIdSession& session)
    : util::Exception(message(specialization, session)), _specialization(specialization) {}

} // namespace morlin
