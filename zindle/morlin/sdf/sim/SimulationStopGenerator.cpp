/*
 * Carries a diagram's stop to its units: the inherited graph pass hands over a unit's session, and
 * visitSession() calls stop() on it.
 */
#include "morlin/sdf/sim/SimulationStopGenerator.h"

namespace morlin {
namespace sdf {
namespace sim {

SimulationStopGenerator::SimulationStopGenerator(const session::ExecutionSessionPtr& session)
    : SimulationGraphPass(session) {}

SimulationStopGenerator::~SimulationStopGenerator() {}

void SimulationStopGenerator::visitSession(session::ActorExecutionSession& unit) { unit.stop(); }

} // namespace sim
} // namespace sdf
} // namespace morlin
