/*
 * Declares, as extern, the state array that ActorImplementationGenerator defines for a
 * specialisation in a program. The program comes from an earlier visitModel call and selects the
 * session that supplies the instance count. Where there is nothing to declare, the header still
 * gets its standard include and its heading comment.
 */
#include "morlin/sdf/gen/ActorPrototypeGenerator.h"

#include <stdexcept>

#include "morlin/gen/session/CodegenSession.h"
#include "morlin/sdf/gen/UnitCodeNames.h"
#include "morlin/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "morlin/sdf/model/ActorTypeSpecialization.h"
#include "morlin/sdf/model/Model.h"
#include "tessil/gen/c/CInclude.h"

namespace morlin {
namespace sdf {

ActorPrototypeGenerator::ActorPrototypeGenerator(
    const boost::shared_ptr<tessil::gen::c::CHeaderFile>& file,
    const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : CHeaderFileGenerator(file), _session(session) {}

ActorPrototypeGenerator::ActorPrototypeGenerator(
    const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
    const boost::filesystem::path& fileName,
    const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : CHeaderFileGenerator(baseDir, subDir, fileName), _session(session) {}

ActorPrototypeGenerator::~ActorPrototypeGenerator() = default;

void ActorPrototypeGenerator::visitActor(boost::shared_ptr<Actor>) {}
void ActorPrototypeGenerator::visitModel(boost::shared_ptr<Model> model) { _program = model; }
void ActorPrototypeGenerator::visitSDFGraph(boost::shared_ptr<SDFGraph>) {}
void ActorPrototypeGenerator::visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode>) {}

void ActorPrototypeGenerator::visitActorTypeSpecialization(
    boost::shared_ptr<ActorTypeSpecialization> specialization) {
  tessil::gen::c::CHeaderFile& out = *headerFile();
  // Added ahead of the early return, so a header without an array has this include too.
  out.addInclude(tessil::gen::c::CInclude::create("qz/stdtypes.h", tessil::gen::c::CInclude::USER_INCLUDE));
  const std::string sid = gen::specializationId(*_session, specialization);
  out << "/* Prototype for implementation of " << sid << "'s internal state */\n";
  unsigned int count = 0;
  if (_program) {
    try {
      count = _session->activeActorTypeSpecializations(_program.get())
                  ->getNumSpecializationInstances(specialization);
    } catch (const std::out_of_range&) {
      count = 0;
    }
  }
  // No program, no instance and no state variable all end quietly here, whereas
  // ActorImplementationGenerator throws for the first two.
  if (count == 0 || specialization->getActorType()->getNumStateVariableTypes() == 0) {
    return;
  }
  // The specialisation's own includes are added just for a header that does declare the array.
  for (auto it = specialization->getIncludesBegin(); it != specialization->getIncludesEnd(); ++it) {
    out.addInclude(**it);
  }
  // Type, name and length have to match the definition, or the C compiler rejects a source that
  // sees both. With three instances this ends in "[3];".
  out << "extern " << gen::stateTypeName(*_session, specialization) << " "
      << gen::instanceArrayName(*_session, specialization, *_program) << "[" << count << "];\n";
}

} // namespace sdf
} // namespace morlin
