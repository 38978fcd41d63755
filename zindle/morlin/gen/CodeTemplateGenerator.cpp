/*
 * Forwards a visited template to its own expand, with the file, specialisation and session fixed
 * at construction.
 */
#include "morlin/gen/CodeTemplateGenerator.h"

#include "morlin/gen/CodeTemplate.h"
#include "morlin/gen/session/CodegenSession.h"

namespace morlin {
namespace gen {

// File and session are held by reference, so both must outlive the generator.
CodeTemplateGenerator::CodeTemplateGenerator(
    tessil::gen::c::CFile& file, const boost::shared_ptr<sdf::ActorTypeSpecialization>& specialization,
    session::CodegenSession& session)
    : _file(file), _specialization(specialization), _session(session) {}

CodeTemplateGenerator::~CodeTemplateGenerator() = default;

void CodeTemplateGenerator::visitCodeTemplate(boost::shared_ptr<CodeTemplate> codeTemplate) {
  // An exception from expand, as for a missing variant, reaches the caller.
  codeTemplate->expand(_session.toolChain(), _file, _specialization, _session);
}

} // namespace gen
} // namespace morlin
