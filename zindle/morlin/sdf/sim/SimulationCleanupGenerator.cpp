/*
 * Cleans up each unit's session during the graph walk, then deletes the removed units.
 */
#include "morlin/sdf/sim/SimulationCleanupGenerator.h"

namespace morlin {
namespace sdf {
namespace sim {

SimulationCleanupGenerator::SimulationCleanupGenerator(const session::ExecutionSessionPtr& session)
    : SimulationGraphPass(session) {}

SimulationCleanupGenerator::~SimulationCleanupGenerator() {}

void SimulationCleanupGenerator::visitSession(session::ActorExecutionSession& unit) { unit.cleanup(); }

// The base version would add pending units here, only for the walk to clean them up.
void SimulationCleanupGenerator::beforeUnits() {}

void SimulationCleanupGenerator::afterUnits() { getSession()->deleteRemovedActors(); }

} // namespace sim
} // namespace sdf
} // namespace morlin
