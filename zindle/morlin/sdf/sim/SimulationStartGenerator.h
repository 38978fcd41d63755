#ifndef MORLIN_SDF_SIM_SIMULATIONSTARTGENERATOR_H
#define MORLIN_SDF_SIM_SIMULATIONSTARTGENERATOR_H

#include "morlin/sdf/sim/SimulationGraphPass.h"

namespace morlin {
namespace sdf {
namespace sim {

/// Starts every unit of a diagram when the diagram begins to run.
class SimulationStartGenerator : public SimulationGraphPass {
public:
  explicit SimulationStartGenerator(const session::ExecutionSessionPtr& session);
  ~SimulationStartGenerator() override;

protected:
  void visitSession(session::ActorExecutionSession& unit) override;
  void beforeUnits() override;
};

} // namespace sim
} // namespace sdf
} // namespace morlin

#endif
