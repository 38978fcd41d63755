#ifndef MORLIN_SDF_SIM_SESSION_SIMULATIONSESSION_H
#define MORLIN_SDF_SIM_SESSION_SIMULATIONSESSION_H

#include "morlin/sdf/sim/session/ExecutionSession.h"

namespace morlin {
namespace sdf {
namespace sim {
namespace session {

class SimulationSession;
typedef boost::shared_ptr<SimulationSession> SimulationSessionPtr;

/// The diagram session of every run: its unit sessions load and drive the units' run-time plug-ins.
class SimulationSession : public ExecutionSession {
public:
  /// A session with a unit session for every unit of the diagram (none for a null diagram).
  /// Throws util::Exception when a unit's plug-in cannot be had.
  static SimulationSessionPtr create(const ModelPtr& model, ProjectSession* projectSession);
  ~SimulationSession() override;

  ActorExecutionSessionPtr addActorExecutionSession(const ActorPtr& actor) override;

private:
  SimulationSession(const ModelPtr& model, ProjectSession* projectSession);
};

} // namespace session
} // namespace sim
} // namespace sdf
} // namespace morlin

#endif
