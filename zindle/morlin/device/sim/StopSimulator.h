#ifndef MORLIN_DEVICE_SIM_STOPSIMULATOR_H
#define MORLIN_DEVICE_SIM_STOPSIMULATOR_H

#include "morlin/device/sim/DeviceSessionVisitor.h"

namespace morlin {
namespace device {
namespace sim {

/// Calls the plug-in device's stop at the end of a run. An error of one device is logged and the
/// pass goes on, so every device is stopped.
class StopSimulator : public DeviceSessionVisitor {
public:
  explicit StopSimulator(const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session);
  ~StopSimulator() override;

  /// Stops one session; an error is logged as the pass logs it and goes no further.
  static void stopSession(session::DeviceExecutionSession& session);

protected:
  void visitDeviceSession(session::DeviceExecutionSession& session) override;
};

} // namespace sim
} // namespace device
} // namespace morlin

#endif
