/*
 * Writes the C definitions of the buffers through which a program's units pass values. visitModel
 * first runs a PortAllocationGenerator over the model, then lists the resulting ports and writes
 * one variable or array for each; the other visit methods add nothing.
 */
#include "morlin/sdf/gen/PortAllocImplementationGenerator.h"

#include "morlin/gen/CLiteral.h"
#include "morlin/gen/CTypeText.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/model/Type.h"
#include "morlin/sdf/gen/PortAllocationGenerator.h"
#include "morlin/sdf/gen/ProgramBuffers.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/sched/Port.h"

namespace morlin {
namespace sdf {

PortAllocImplementationGenerator::PortAllocImplementationGenerator(
    const boost::shared_ptr<tessil::gen::c::CSourceFile>& file,
    const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : CSourceFileGenerator(file), _session(session) {}

PortAllocImplementationGenerator::PortAllocImplementationGenerator(
    const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
    const boost::filesystem::path& fileName,
    const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : CSourceFileGenerator(baseDir, subDir, fileName), _session(session) {}

PortAllocImplementationGenerator::~PortAllocImplementationGenerator() = default;

void PortAllocImplementationGenerator::visitActor(boost::shared_ptr<Actor>) {}
void PortAllocImplementationGenerator::visitActorTypeSpecialization(
    boost::shared_ptr<ActorTypeSpecialization>) {}
void PortAllocImplementationGenerator::visitSDFGraph(boost::shared_ptr<SDFGraph>) {}
void PortAllocImplementationGenerator::visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode>) {}

void PortAllocImplementationGenerator::visitModel(boost::shared_ptr<Model> model) {
  morlin::gen::session::CodegenSession& session = *_session;
  // Called for its effect, as the result is dropped: the lookup below needs an entry for this
  // model.
  session.portMappings(model.get());
  const auto mappings = session.portMappings()[model.get()];
  gen::PortAllocationGenerator allocator(mappings, session.serviceLevel());
  // Has to run before the buffers are listed, because the allocator works on the same mappings
  // that the loop reads.
  model->acceptGenerator(allocator);

  tessil::gen::c::CSourceFile& out = *sourceFile();
  for (auto it = model->getIncludesBegin(); it != model->getIncludesEnd(); ++it) {
    out.addInclude(**it);
  }
  out << "/* Allocation of port ring buffers */\n";
  if (model->getSDFGraph()) {
    for (const boost::shared_ptr<Port>& port : gen::programBuffers(*mappings, *model->getSDFGraph())) {
      // LoopImplementationGenerator builds the same prefix and identifier for its reads and
      // writes, so the two must change together.
      const std::string name = session.prefix() + port->getIdentifier(session.serializationIDs());
      out << morlin::gen::cTypeText(session, port->getPortType(), "buffer \"" + name + "\"", &out) << " "
          << name;
      // Size 4 gives "T name [4];", while size 1 gives the plain "T name;" that a step function
      // can use directly.
      if (port->getSize() > 1) {
        out << " [" << port->getSize() << "]";
      }
      const tyk::core::variant::Variant value = port->getDefaultValue();
      // No initialiser is written for an empty value, a missing type or the type "string". The
      // type pointer is tested before its id is read.
      if (!value.isEmpty() && !value.toString().empty() && port->getPortType() &&
          !(port->getPortType()->getXmlId(false) == "string")) {
        out << " = " << morlin::gen::formatCLiteral(port->getPortType(), value, name);
      }
      out << ";\n";
    }
  }
  out << "\n";
}

} // namespace sdf
} // namespace morlin
