#ifndef MORLIN_SIM_SESSION_SIMULATIONSESSION_H
#define MORLIN_SIM_SESSION_SIMULATIONSESSION_H

#include "morlin/sim/session/ExecutionSession.h"

namespace morlin {
namespace sim {
namespace session {

class SimulationSession;
typedef boost::shared_ptr<SimulationSession> SimulationSessionPtr;

/// The root of every run: device sessions that drive the devices' run-time plug-ins and diagram
/// sessions that drive the units' run-time plug-ins.
class SimulationSession : public ExecutionSession {
public:
  /// The tree of a run: a session for every global variable, for every device instance that has a
  /// run-time plug-in (in the project's device order) and for every diagram. Throws what building a
  /// diagram session throws (a unit whose plug-in cannot be had); nothing of the tree is kept then.
  static SimulationSessionPtr create(const model::ProjectPtr& project);
  ~SimulationSession() override;

  /// A session for a top-level device with a plug-in connection and a type that is not generic;
  /// null for every other device.
  DeviceExecutionSessionPtr addDeviceExecutionSession(const DeviceInstancePtr& device) override;
  SDFSessionPtr addSDFSession(const SDFModelPtr& diagram) override;

private:
  explicit SimulationSession(const model::ProjectPtr& project);
};

} // namespace session
} // namespace sim
} // namespace morlin

#endif
