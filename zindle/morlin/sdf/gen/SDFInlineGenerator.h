#ifndef MORLIN_SDF_GEN_SDFINLINEGENERATOR_H
#define MORLIN_SDF_GEN_SDFINLINEGENERATOR_H

#include <boost/shared_ptr.hpp>

#include "morlin/sdf/gen/SDFVisitor.h"
#include "morlin/sdf/model/ActorType.h"
#include "tessil/gen/Generator.h"
#include "tessil/unordered_set.h"

namespace morlin {
namespace gen {
namespace session {
class CodegenSession;
}
} // namespace gen
namespace sdf {
namespace gen {

/// Collects the unit types of one diagram and enters every code template of each, with its role,
/// into the run's inline session.
class SDFInlineGenerator : public tessil::gen::Generator, public SDFVisitor {
public:
  explicit SDFInlineGenerator(const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);
  ~SDFInlineGenerator() override;

  void visitActor(boost::shared_ptr<Actor> actor) override;
  void visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization> specialization) override;
  void visitModel(boost::shared_ptr<Model> model) override;
  void visitSDFGraph(boost::shared_ptr<SDFGraph> graph) override;
  void visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode> node) override;

private:
  boost::shared_ptr<morlin::gen::session::CodegenSession> _session;
  util::unordered_set<ActorTypePtr> _types;
};

} // namespace gen
} // namespace sdf
} // namespace morlin

#endif
