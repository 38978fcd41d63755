#ifndef MORLIN_DEVICE_SIM_WRITESIMULATOR_H
#define MORLIN_DEVICE_SIM_WRITESIMULATOR_H

#include "morlin/device/sim/DeviceSessionVisitor.h"

namespace morlin {
namespace device {
namespace sim {

/// Calls the plug-in device's write after a diagram step (the device's outputs are sent).
class WriteSimulator : public DeviceSessionVisitor {
public:
  explicit WriteSimulator(const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session);
  ~WriteSimulator() override;

protected:
  void visitDeviceSession(session::DeviceExecutionSession& session) override;
};

} // namespace sim
} // namespace device
} // namespace morlin

#endif
