#ifndef MORLIN_DEVICE_SIM_STARTSIMULATOR_H
#define MORLIN_DEVICE_SIM_STARTSIMULATOR_H

#include "morlin/device/sim/DeviceSessionVisitor.h"

namespace morlin {
namespace device {
namespace sim {

/// Calls the plug-in device's start at the beginning of a run.
class StartSimulator : public DeviceSessionVisitor {
public:
  explicit StartSimulator(const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session);
  ~StartSimulator() override;

protected:
  void visitDeviceSession(session::DeviceExecutionSession& session) override;
};

} // namespace sim
} // namespace device
} // namespace morlin

#endif
