/*
 * Defines, in C, the array with one state element per instance of a specialisation in a program.
 * visitModel has to run before visitActorTypeSpecialization, because the stored program selects
 * the session to count in and is part of what names the array. ActorPrototypeGenerator declares
 * the same array from the same type name, array name and count, so the two have to change
 * together.
 */
#include "morlin/sdf/gen/ActorImplementationGenerator.h"

#include <stdexcept>

#include "morlin/gen/session/CodegenSession.h"
#include "morlin/sdf/gen/UnitCodeNames.h"
#include "morlin/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "morlin/sdf/model/ActorTypeSpecialization.h"
#include "morlin/sdf/model/Model.h"
#include "tessil/Exception.h"

namespace morlin {
namespace sdf {

ActorImplementationGenerator::ActorImplementationGenerator(
    const boost::shared_ptr<tessil::gen::c::CSourceFile>& file,
    const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : CSourceFileGenerator(file), _session(session) {}

ActorImplementationGenerator::ActorImplementationGenerator(
    const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
    const boost::filesystem::path& fileName,
    const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : CSourceFileGenerator(baseDir, subDir, fileName), _session(session) {}

ActorImplementationGenerator::~ActorImplementationGenerator() = default;

void ActorImplementationGenerator::visitActor(boost::shared_ptr<Actor>) {}
void ActorImplementationGenerator::visitModel(boost::shared_ptr<Model> model) { _program = model; }
void ActorImplementationGenerator::visitSDFGraph(boost::shared_ptr<SDFGraph>) {}
void ActorImplementationGenerator::visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode>) {}

void ActorImplementationGenerator::visitActorTypeSpecialization(
    boost::shared_ptr<ActorTypeSpecialization> specialization) {
  const std::string sid = gen::specializationId(*_session, specialization);
  unsigned int count = 0;
  // Without a visited program the count stays zero, so a missing visitModel call raises the same
  // exception as a specialisation without instances. Either way it is thrown before any text
  // reaches the file.
  if (_program) {
    try {
      count = _session->activeActorTypeSpecializations(_program.get())
                  ->getNumSpecializationInstances(specialization);
    } catch (const std::out_of_range&) {
      count = 0;
    }
  }
  if (count == 0) {
    throw util::Exception("Code generation: specialisation \"" + sid + "\" has no unit in the program.");
  }
  tessil::gen::c::CSourceFile& out = *sourceFile();
  out << "/* Implementation of " << sid << "'s internal state */\n";
  // A type without state variables gets no struct from ActorTypePrototypeGenerator, so an array
  // here would name an undeclared type. The source then holds just the two comments.
  if (specialization->getActorType()->getNumStateVariableTypes() == 0) {
    out << "\n/* " << sid << " does not have any state variables */\n";
    return;
  }
  // With three instances the definition ends in "[3];".
  out << gen::stateTypeName(*_session, specialization) << " "
      << gen::instanceArrayName(*_session, specialization, *_program) << "[" << count << "];\n";
}

} // namespace sdf
} // namespace morlin
