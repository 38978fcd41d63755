#ifndef MORLIN_SDF_MODEL_ACTIVEACTORTYPESPECIALIZATIONGENERATOR_H
#define MORLIN_SDF_MODEL_ACTIVEACTORTYPESPECIALIZATIONGENERATOR_H

#include <boost/shared_ptr.hpp>

#include "morlin/sdf/gen/SDFVisitor.h"
#include "morlin/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "tessil/gen/Generator.h"

namespace morlin {
namespace sdf {

/// Collects the specialisations that a diagram's units use into a session: visiting a diagram
/// adds every unit of its graph, in vertex order. The other visits do nothing.
class ActiveActorTypeSpecializationGenerator : public tessil::gen::Generator, public gen::SDFVisitor {
public:
  explicit ActiveActorTypeSpecializationGenerator(
      const gen::session::ActorTypeSpecializationSessionPtr& session);
  ~ActiveActorTypeSpecializationGenerator() override;

  void visitActor(boost::shared_ptr<Actor> actor) override;
  void visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization> specialization) override;
  void visitModel(boost::shared_ptr<Model> model) override;
  void visitSDFGraph(boost::shared_ptr<SDFGraph> graph) override;
  void visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode> node) override;

  const gen::session::ActorTypeSpecializationSessionPtr& session() const { return _session; }

private:
  gen::session::ActorTypeSpecializationSessionPtr _session;
};

} // namespace sdf
} // namespace morlin

#endif
