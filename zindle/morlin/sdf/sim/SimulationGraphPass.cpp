#include "morlin/sdf/sim/SimulationGraphPass.h"

#include <vector>

#include "morlin/model/Program.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"

namespace morlin {
namespace sdf {
namespace sim {

SimulationGraphPass::SimulationGraphPass(const session::ExecutionSessionPtr& session) : _session(session) {}

SimulationGraphPass::~SimulationGraphPass() {}

void SimulationGraphPass::visitActor(boost::shared_ptr<Actor> actor) {
  model::Program::ScopedLock lock;
  actor->getSharedLock(lock, 1);
  // A unit added in the same edit as the pass's start may not have its session yet.
  if (const session::ActorExecutionSessionPtr unit = _session->getActorExecutionSession(actor)) {
    visitSession(*unit);
  }
}

void SimulationGraphPass::visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization>) {}

void SimulationGraphPass::visitModel(boost::shared_ptr<Model> model) {
  // The whole pass, the work on added and removed units included, runs under the diagram's shared
  // lock: live edits change those lists under its exclusive lock on the editing thread.
  model::Program::ScopedLock lock;
  model->getSharedLock(lock, 1);
  beforeUnits();
  model->getSDFGraph()->acceptGenerator(*this);
  afterUnits();
}

void SimulationGraphPass::visitSDFGraph(boost::shared_ptr<SDFGraph> graph) {
  model::Program::ScopedLock lock;
  graph->getModel()->getSharedLock(lock, 1);
  std::vector<ActorPtr> units;
  for (auto range = boost::vertices(graph->getGraph()); range.first != range.second; ++range.first) {
    units.push_back(graph->getActor(*range.first));
  }
  for (const ActorPtr& unit : units) {
    unit->acceptGenerator(*this);
  }
}

void SimulationGraphPass::visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode>) {}

void SimulationGraphPass::beforeUnits() {
  _session->deleteRemovedActors();
  _session->addPendingActors(true);
}

void SimulationGraphPass::afterUnits() {}

} // namespace sim
} // namespace sdf
} // namespace morlin
