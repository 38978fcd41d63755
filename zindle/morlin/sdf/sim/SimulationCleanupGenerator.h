#ifndef MORLIN_SDF_SIM_SIMULATIONCLEANUPGENERATOR_H
#define MORLIN_SDF_SIM_SIMULATIONCLEANUPGENERATOR_H

#include "morlin/sdf/sim/SimulationGraphPass.h"

namespace morlin {
namespace sdf {
namespace sim {

/// Cleans up every unit of a diagram at the very end of a run; units removed during the run are
/// stopped and cleaned up after them. Units added since the diagram last ran never started and are
/// left alone.
class SimulationCleanupGenerator : public SimulationGraphPass {
public:
  explicit SimulationCleanupGenerator(const session::ExecutionSessionPtr& session);
  ~SimulationCleanupGenerator() override;

protected:
  void visitSession(session::ActorExecutionSession& unit) override;
  void beforeUnits() override;
  void afterUnits() override;
};

} // namespace sim
} // namespace sdf
} // namespace morlin

#endif
