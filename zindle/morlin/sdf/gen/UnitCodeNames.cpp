#include "morlin/sdf/gen/UnitCodeNames.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "morlin/gen/CTypeText.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/model/VariableType.h"
#include "morlin/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeSpecialization.h"
#include "morlin/sdf/model/Model.h"
#include "tessil/Exception.h"

namespace morlin {
namespace sdf {
namespace gen {

std::string fileNameFor(const std::string& identifier) {
  const std::size_t longest = 100;
  if (identifier.size() <= longest) {
    return identifier;
  }
  // FNV-1a: the same name gives the same file name in every run and build.
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : identifier) {
    hash = (hash ^ c) * 1099511628211ull;
  }
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return identifier.substr(0, 80) + "_" + digits;
}

std::string specializationId(morlin::gen::session::CodegenSession& session,
                             const boost::shared_ptr<ActorTypeSpecialization>& specialization) {
  return specialization->getIdentifier(session.serializationIDs(), nullptr);
}

std::string stateTypeName(morlin::gen::session::CodegenSession& session,
                          const boost::shared_ptr<ActorTypeSpecialization>& specialization) {
  return session.prefix() + "state_" + specializationId(session, specialization) + "_t";
}

std::string instanceArrayName(morlin::gen::session::CodegenSession& session,
                              const boost::shared_ptr<ActorTypeSpecialization>& specialization,
                              Model& program) {
  return session.prefix() + "state_" + program.getIdentifier(session.serializationIDs()) + "_instance_" +
         specializationId(session, specialization);
}

std::string instanceState(morlin::gen::session::CodegenSession& session,
                          const boost::shared_ptr<Actor>& actor) {
  Model* program = actor->getModel();
  unsigned int number = 0;
  try {
    number = session.activeActorTypeSpecializations(program)->actorInstanceNumber(actor.get());
  } catch (const std::out_of_range&) {
    throw util::Exception("Code generation: unit \"" + actor->getName().toStdString() +
                          "\" is not among the units collected for its program.");
  }
  return instanceArrayName(session, actor->getActorTypeSpecialization(), *program) + "[" +
         std::to_string(number) + "]";
}

std::string boundTypeText(morlin::gen::session::CodegenSession& session,
                          const boost::shared_ptr<ActorTypeSpecialization>& specialization,
                          const model::VariableType& variable, tessil::gen::c::CFile* file) {
  const std::string what = "\"" + variable.getVarName() + "\" of unit type \"" +
                           specialization->getActorType()->getXmlId().toStdString() + "\"";
  const model::TypePtr& declared = variable.getType();
  const model::TypePtr bound =
      declared ? specialization->getType(declared->getXmlId(true)) : model::TypePtr();
  return morlin::gen::cTypeText(session, bound, what, file);
}

} // namespace gen
} // namespace sdf
} // namespace morlin
