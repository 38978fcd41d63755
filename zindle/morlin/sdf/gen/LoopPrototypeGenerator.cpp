/*
 * Writes the prototypes of a program's start, step and stop functions into a header. Only
 * visitModel produces output; it builds the names from the session's prefix and the model's
 * identifier.
 */
#include "morlin/sdf/gen/LoopPrototypeGenerator.h"

#include "morlin/gen/session/CodegenSession.h"
#include "morlin/sdf/model/Model.h"
#include "tessil/gen/c/CInclude.h"

namespace morlin {
namespace sdf {

LoopPrototypeGenerator::LoopPrototypeGenerator(
    const boost::shared_ptr<tessil::gen::c::CHeaderFile>& file,
    const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : CHeaderFileGenerator(file), _session(session) {}

LoopPrototypeGenerator::LoopPrototypeGenerator(
    const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
    const boost::filesystem::path& fileName,
    const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : CHeaderFileGenerator(baseDir, subDir, fileName), _session(session) {}

LoopPrototypeGenerator::~LoopPrototypeGenerator() = default;

// The prototypes depend on the model alone, so units, graphs and schedule nodes add nothing.
void LoopPrototypeGenerator::visitActor(boost::shared_ptr<Actor>) {}
void LoopPrototypeGenerator::visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization>) {}
void LoopPrototypeGenerator::visitSDFGraph(boost::shared_ptr<SDFGraph>) {}
void LoopPrototypeGenerator::visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode>) {}

void LoopPrototypeGenerator::visitModel(boost::shared_ptr<Model> model) {
  const std::string& prefix = _session->prefix();
  const std::string id = model->getIdentifier(_session->serializationIDs());
  tessil::gen::c::CHeaderFile& out = *headerFile();
  // The start prototype takes a qz_alarm_tick_t, so the header has to bring in a declaration of
  // that type for whoever includes it.
  out.addInclude(
      tessil::gen::c::CInclude::create("qz/timer/alarm.h", tessil::gen::c::CInclude::USER_INCLUDE));
  out << "/* Function implementing " << id << "'s start */\n";
  out << "void " << prefix << "start_" << id << " (qz_alarm_tick_t mu);\n\n";
  out << "/* Function implementing " << id << "'s synchronous semantic */\n";
  // Must stay equal in name and parameters to the definition that
  // LoopImplementationGenerator::visitModel writes. Prefix "p_" and identifier "m" give "void
  // p_step_m (void);" here.
  out << "void " << prefix << "step_" << id << " (void);\n\n";
  out << "/* Function implementing " << id << "'s stop */\n";
  out << "void " << prefix << "stop_" << id << " (void);\n\n";
}

} // namespace sdf
} // namespace morlin
