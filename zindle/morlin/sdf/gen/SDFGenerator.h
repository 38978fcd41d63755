#ifndef MORLIN_SDF_GEN_SDFGENERATOR_H
#define MORLIN_SDF_GEN_SDFGENERATOR_H

#include <boost/shared_ptr.hpp>

#include "morlin/sdf/gen/SDFVisitor.h"
#include "tessil/gen/PathGenerator.h"

namespace morlin {
namespace gen {
namespace session {
class CMakeSession;
class CodegenSession;
} // namespace session
} // namespace gen
namespace sdf {
namespace gen {

/// Turns one diagram into its C files below "sdf/<program id>": a pair of instance files per
/// specialisation it uses, and the program source and header with its buffers and its start, step
/// and stop functions. Every file is booked with the CMake session under the program's id.
class SDFGenerator : public tessil::gen::PathGenerator, public SDFVisitor {
public:
  SDFGenerator(const boost::filesystem::path& baseDir,
               const boost::shared_ptr<morlin::gen::session::CMakeSession>& cmakeSession,
               const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);
  ~SDFGenerator() override;

  void visitActor(boost::shared_ptr<Actor> actor) override;
  void visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization> specialization) override;
  void visitModel(boost::shared_ptr<Model> model) override;
  void visitSDFGraph(boost::shared_ptr<SDFGraph> graph) override;
  void visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode> node) override;

private:
  boost::shared_ptr<morlin::gen::session::CMakeSession> _cmakeSession;
  boost::shared_ptr<morlin::gen::session::CodegenSession> _session;
};

} // namespace gen
} // namespace sdf
} // namespace morlin

#endif
