#ifndef MORLIN_SDF_GEN_PORTALLOCIMPLEMENTATIONGENERATOR_H
#define MORLIN_SDF_GEN_PORTALLOCIMPLEMENTATIONGENERATOR_H

#include <boost/shared_ptr.hpp>

#include "morlin/sdf/gen/SDFVisitor.h"
#include "tessil/gen/c/CSourceFileGenerator.h"

namespace morlin {
namespace gen {
namespace session {
class CodegenSession;
}
} // namespace gen
namespace sdf {

/// Has the buffers of a program allocated (in the run's port mapping of the program) and writes
/// their definitions. Runs before anything asks for a buffer of the program.
class PortAllocImplementationGenerator : public tessil::gen::c::CSourceFileGenerator, public gen::SDFVisitor {
public:
  PortAllocImplementationGenerator(const boost::shared_ptr<tessil::gen::c::CSourceFile>& file,
                                   const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);
  PortAllocImplementationGenerator(const boost::filesystem::path& baseDir,
                                   const boost::filesystem::path& subDir,
                                   const boost::filesystem::path& fileName,
                                   const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);
  ~PortAllocImplementationGenerator() override;

  void visitActor(boost::shared_ptr<Actor> actor) override;
  void visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization> specialization) override;
  void visitModel(boost::shared_ptr<Model> model) override;
  void visitSDFGraph(boost::shared_ptr<SDFGraph> graph) override;
  void visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode> node) override;

private:
  boost::shared_ptr<morlin::gen::session::CodegenSession> _session;
};

} // namespace sdf
} // namespace morlin

#endif
