#ifndef MORLIN_SDF_SIM_SIMULATIONSTOPGENERATOR_H
#define MORLIN_SDF_SIM_SIMULATIONSTOPGENERATOR_H

#include "morlin/sdf/sim/SimulationGraphPass.h"

namespace morlin {
namespace sdf {
namespace sim {

/// Stops every unit of a diagram when the diagram stops running.
class SimulationStopGenerator : public SimulationGraphPass {
public:
  explicit SimulationStopGenerator(const session::ExecutionSessionPtr& session);
  ~SimulationStopGenerator() override;

protected:
  void visitSession(session::ActorExecutionSession& unit) override;
};

} // namespace sim
} // namespace sdf
} // namespace morlin

#endif
