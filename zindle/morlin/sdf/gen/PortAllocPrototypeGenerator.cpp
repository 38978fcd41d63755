/*
 * Writes one extern declaration per buffer of a program into a C header. A model with a graph is
 * passed on to visitSDFGraph, which takes the ports from programBuffers; a model without one
 * yields just the section comment. The session's port mappings must be filled beforehand, since
 * nothing is allocated here and an unmapped connector leads to no declaration.
 */
#include "morlin/sdf/gen/PortAllocPrototypeGenerator.h"

#include "morlin/gen/CTypeText.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/sdf/gen/ProgramBuffers.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sdf/sched/Port.h"

namespace morlin {
namespace sdf {

PortAllocPrototypeGenerator::PortAllocPrototypeGenerator(
    const boost::shared_ptr<tessil::gen::c::CHeaderFile>& file,
    const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : CHeaderFileGenerator(file), _session(session) {}

PortAllocPrototypeGenerator::PortAllocPrototypeGenerator(
    const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
    const boost::filesystem::path& fileName,
    const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : CHeaderFileGenerator(baseDir, subDir, fileName), _session(session) {}

PortAllocPrototypeGenerator::~PortAllocPrototypeGenerator() = default;

void PortAllocPrototypeGenerator::visitActor(boost::shared_ptr<Actor>) {}
void PortAllocPrototypeGenerator::visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization>) {}
void PortAllocPrototypeGenerator::visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode>) {}

void PortAllocPrototypeGenerator::visitModel(boost::shared_ptr<Model> model) {
  if (model->getSDFGraph()) {
    model->getSDFGraph()->acceptGenerator(*this);
  } else {
    *headerFile() << "/* Allocation of port ring buffers */\n\n";
  }
}

void PortAllocPrototypeGenerator::visitSDFGraph(boost::shared_ptr<SDFGraph> graph) {
  // The full name morlin::gen is needed because inside morlin::sdf a plain gen finds
  // morlin::sdf::gen first, the namespace programBuffers comes from.
  morlin::gen::session::CodegenSession& session = *_session;
  tessil::gen::c::CHeaderFile& out = *headerFile();
  out << "/* Allocation of port ring buffers */\n";
  for (const boost::shared_ptr<Port>& port :
       gen::programBuffers(session.portMappings(graph->getModel()), *graph)) {
    const std::string name = session.prefix() + port->getIdentifier(session.serializationIDs());
    // A port of size 4 is declared as an array with empty brackets, which C accepts for an extern
    // whose length stands at the definition; a port of size 1 is a plain variable without
    // brackets.
    out << "extern " << morlin::gen::cTypeText(session, port->getPortType(), "buffer \"" + name + "\"", &out)
        << " " << name << (port->getSize() > 1 ? "[]" : "") << ";\n";
  }
  out << "\n";
}

} // namespace sdf
} // namespace morlin
