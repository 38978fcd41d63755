/*
 * Turns the code templates of a unit type into C functions for one specialisation. The visit
 * includes the specialisation's header, writes the local-scope code, then writes the start, step
 * and stop functions that the referenced programs use. Signatures and the set of functions come
 * from ActorTypePrototypeGenerator, which keeps the definitions in line with the prototypes in the
 * header. generateLocal and generateFunction write to the same source file and both fill in
 * template text through expand.
 */
#include "morlin/sdf/gen/ActorTypeImplementationGenerator.h"

#include "morlin/gen/CodeTemplate.h"
#include "morlin/gen/CodeTemplateGenerator.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/sdf/gen/ActorTypePrototypeGenerator.h"
#include "morlin/sdf/gen/UnitCodeNames.h"
#include "morlin/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "morlin/sdf/gen/session/InlineSession.h"
#include "tessil/gen/c/CInclude.h"
#include "tessil/gen/oindentstream.h"

namespace morlin {
namespace sdf {

using gen::session::ActorTypeSpecializationSession;

ActorTypeImplementationGenerator::ActorTypeImplementationGenerator(
    const boost::shared_ptr<tessil::gen::c::CSourceFile>& file,
    const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : CSourceFileGenerator(file), _session(session) {}

ActorTypeImplementationGenerator::ActorTypeImplementationGenerator(
    const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
    const boost::filesystem::path& fileName,
    const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : CSourceFileGenerator(baseDir, subDir, fileName), _session(session) {}

ActorTypeImplementationGenerator::~ActorTypeImplementationGenerator() = default;

void ActorTypeImplementationGenerator::visitActor(boost::shared_ptr<Actor>) {}
void ActorTypeImplementationGenerator::visitModel(boost::shared_ptr<Model>) {}
void ActorTypeImplementationGenerator::visitSDFGraph(boost::shared_ptr<SDFGraph>) {}
void ActorTypeImplementationGenerator::visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode>) {}

// Runs the role's template through a fresh CodeTemplateGenerator that writes straight into the
// source file at its current position. A type without a template for the role adds no text, and
// the callers have to cope with that: generateFunction then leaves an empty body, while
// generateLocal checks for the template itself before writing its heading.
void ActorTypeImplementationGenerator::expand(const ActorTypeSpecializationPtr& specialization,
                                              ActorType::CodeTemplateRole role) {
  const boost::shared_ptr<CodeTemplate> codeTemplate = specialization->getActorType()->getCodeTemplate(role);
  if (codeTemplate) {
    morlin::gen::CodeTemplateGenerator generator(*sourceFile(), specialization, *_session);
    codeTemplate->acceptGenerator(generator);
  }
}

void ActorTypeImplementationGenerator::generateFunction(const ActorTypeSpecializationPtr& specialization,
                                                        ActorType::CodeTemplateRole role,
                                                        const std::string& signature) {
  tessil::gen::c::CSourceFile& out = *sourceFile();
  // The indent set here is taken back before the closing brace, so the two have to stay paired or
  // the text that follows shifts.
  out << signature << " {\n" << util::indent;
  expand(specialization, role);
  out << util::rev_indent << "}\n\n";
}

// Writes the template between two marker comments, or nothing at all, not even the markers, if the
// template is absent or the inline session places it elsewhere.
void ActorTypeImplementationGenerator::generateLocal(const ActorTypeSpecializationPtr& specialization,
                                                     ActorType::CodeTemplateRole role, bool inlined) {
  const ActorTypePtr& type = specialization->getActorType();
  const boost::shared_ptr<CodeTemplate> codeTemplate = type->getCodeTemplate(role);
  if (!codeTemplate) {
    return;
  }
  // The inline session decides per template and type. The flag selects which question is put to
  // it: the visit below passes false and so gets the encapsulated code, while a caller passing
  // true gets the inlined code.
  const auto inlineSession = _session->inlineSession();
  const bool wanted = inlined ? inlineSession->isCodeTemplateInlined(codeTemplate, type)
                              : inlineSession->isCodeTemplateEncapsulated(codeTemplate, type);
  if (!wanted) {
    return;
  }
  const std::string sid = gen::specializationId(*_session, specialization);
  tessil::gen::c::CSourceFile& out = *sourceFile();
  out << "/* Local scope functions for " << sid << " */\n";
  expand(specialization, role);
  out << "/* End of local scope functions for " << sid << " */\n\n";
}

void ActorTypeImplementationGenerator::visitActorTypeSpecialization(
    boost::shared_ptr<ActorTypeSpecialization> specialization) {
  morlin::gen::session::CodegenSession& session = *_session;
  const std::string sid = gen::specializationId(session, specialization);
  // The header's file name is built from the session prefix and the specialisation id. It brings
  // in the state struct and the prototypes that the functions below rely on.
  sourceFile()->addInclude(tessil::gen::c::CInclude::create(
      boost::filesystem::path("units/primitive") / (gen::fileNameFor(session.prefix() + sid) + ".h"),
      tessil::gen::c::CInclude::USER_INCLUDE));
  // Local-scope code goes first because C needs a declaration before use, and the function bodies
  // that follow may refer to it.
  generateLocal(specialization, ActorType::ROLE_LOCAL, false);
  const ActorTypeSpecializationSession::CodeTemplateSet kinds =
      ActorTypePrototypeGenerator::getCodeTemplateSet(session, specialization);
  // Each kind is written only if a referenced program uses it, the same test by which the header
  // writes its prototype.
  if (kinds.count(ActorTypeSpecializationSession::TEMPLATE_START)) {
    generateFunction(
        specialization, ActorType::ROLE_START,
        ActorTypePrototypeGenerator::generateAtSpecSimpleSignature(session, specialization, "start"));
  }
  if (kinds.count(ActorTypeSpecializationSession::TEMPLATE_STEP)) {
    // Building the step signature also enters the connectors into the session's replacement map.
    // As an argument it is evaluated before generateFunction starts, so those entries are in place
    // when the step template is expanded.
    generateFunction(specialization, ActorType::ROLE_STEP,
                     ActorTypePrototypeGenerator::generateAtSpecStepSignature(session, specialization,
                                                                              sourceFile().get()));
  }
  if (kinds.count(ActorTypeSpecializationSession::TEMPLATE_STOP)) {
    generateFunction(
        specialization, ActorType::ROLE_STOP,
        ActorTypePrototypeGenerator::generateAtSpecSimpleSignature(session, specialization, "stop"));
  }
}

} // namespace sdf
} // namespace morlin
