#ifndef MORLIN_SDF_GEN_ACTORCONFIGURATIONGENERATOR_H
#define MORLIN_SDF_GEN_ACTORCONFIGURATIONGENERATOR_H

#include <boost/shared_ptr.hpp>

#include "morlin/sdf/gen/SDFVisitor.h"
#include "tessil/gen/Generator.h"

namespace morlin {
namespace gen {
namespace session {
class CodegenSession;
}
} // namespace gen
namespace sdf {

/// Records, in the program's configuration session, the state variables of each instance of a
/// specialisation (the default states that the configuration files hold) and the specialisation's
/// includes. Writes no file.
class ActorConfigurationGenerator : public tessil::gen::Generator, public gen::SDFVisitor {
public:
  ActorConfigurationGenerator(const boost::shared_ptr<morlin::gen::session::CodegenSession>& session,
                              const boost::shared_ptr<Model>& program);
  ~ActorConfigurationGenerator() override;

  void visitActor(boost::shared_ptr<Actor> actor) override;
  void visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization> specialization) override;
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
