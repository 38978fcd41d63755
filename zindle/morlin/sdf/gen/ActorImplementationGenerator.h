#ifndef MORLIN_SDF_GEN_ACTORIMPLEMENTATIONGENERATOR_H
#define MORLIN_SDF_GEN_ACTORIMPLEMENTATIONGENERATOR_H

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

/// Writes the instance source of one specialisation in one program: the definition of the array
/// that holds the state of each of the program's instances.
class ActorImplementationGenerator : public tessil::gen::c::CSourceFileGenerator, public gen::SDFVisitor {
public:
  ActorImplementationGenerator(const boost::shared_ptr<tessil::gen::c::CSourceFile>& file,
                               const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);
  ActorImplementationGenerator(const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
                               const boost::filesystem::path& fileName,
                               const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);
  ~ActorImplementationGenerator() override;

  void visitActor(boost::shared_ptr<Actor> actor) override;
  void visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization> specialization) override;
  /// Remembers the program.
  void visitModel(boost::shared_ptr<Model> model) override;
  void visitSDFGraph(boost::shared_ptr<SDFGraph> graph) override;
  void visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode> node) override;

private:
  boost::shared_ptr<morlin::gen::session::CodegenSession> _session;
  boost::shared_ptr<Model> _program;
};

} // namespace sdf
} // namespace morlin

#endif
