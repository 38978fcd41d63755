#include "morlin/sdf/sim/SimulationStartGenerator.h"

namespace morlin {
namespace sdf {
namespace sim {

SimulationStartGenerator::SimulationStartGenerator(const session::ExecutionSessionPtr& session)
    : SimulationGraphPass(session) {}

SimulationStartGenerator::~SimulationStartGenerator() {}

void SimulationStartGenerator::visitSession(session::ActorExecutionSession& unit) { unit.start(); }

void SimulationStartGenerator::beforeUnits() {
  getSession()->deleteRemovedActors();
  // Units added meanwhile are started by the walk like every other.
  getSession()->addPendingActors(false);
}

} // namespace sim
} // namespace sdf
} // namespace morlin
