#ifndef MORLIN_DEVICE_SIM_READSIMULATOR_H
#define MORLIN_DEVICE_SIM_READSIMULATOR_H

#include "morlin/device/sim/DeviceSessionVisitor.h"

namespace morlin {
namespace device {
namespace sim {

/// Calls the plug-in device's read before a diagram step (the device's inputs are filled).
class ReadSimulator : public DeviceSessionVisitor {
public:
  explicit ReadSimulator(const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session);
  ~ReadSimulator() override;

protected:
  void visitDeviceSession(session::DeviceExecutionSession& session) override;
};

} // namespace sim
} // namespace device
} // namespace morlin

#endif
