#ifndef MORLIN_SDF_SIM_SIMULATIONGRAPHPASS_H
#define MORLIN_SDF_SIM_SIMULATIONGRAPHPASS_H

#include <boost/shared_ptr.hpp>

#include "morlin/sdf/gen/SDFVisitor.h"
#include "morlin/sdf/sim/session/ExecutionSession.h"
#include "tessil/gen/Generator.h"

namespace morlin {
namespace sdf {
namespace sim {

/// A pass that visits every unit of a diagram once, in the graph's vertex order, under the
/// diagram's shared lock and each unit's, and hands each unit's session to the derived pass. Units
/// added or removed while the diagram runs are brought up to date first (or, for the last pass of a
/// run, afterwards), under the diagram's shared lock as well.
class SimulationGraphPass : public tessil::gen::Generator, public gen::SDFVisitor {
public:
  ~SimulationGraphPass() override;

  void visitActor(boost::shared_ptr<Actor> actor) override;
  void visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization> specialization) override;
  void visitModel(boost::shared_ptr<Model> model) override;
  void visitSDFGraph(boost::shared_ptr<SDFGraph> graph) override;
  void visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode> node) override;

  const session::ExecutionSessionPtr& getSession() const { return _session; }

protected:
  explicit SimulationGraphPass(const session::ExecutionSessionPtr& session);

  /// What the pass does to one unit.
  virtual void visitSession(session::ActorExecutionSession& unit) = 0;
  /// Before the units are visited: stop and clean up removed units, create added ones.
  virtual void beforeUnits();
  /// After the units were visited.
  virtual void afterUnits();

private:
  session::ExecutionSessionPtr _session;
};

} // namespace sim
} // namespace sdf
} // namespace morlin

#endif
