#ifndef MORLIN_DEVICE_SIM_DEVICESESSIONVISITOR_H
#define MORLIN_DEVICE_SIM_DEVICESESSIONVISITOR_H

#include <boost/shared_ptr.hpp>

#include "morlin/device/gen/DeviceInstanceVisitor.h"
#include "morlin/device/sim/session/DeviceExecutionSession.h"
#include "tessil/gen/Generator.h"

namespace morlin {
namespace sim {
namespace session {
class ExecutionSession;
}
} // namespace sim

namespace device {
namespace sim {

/// Base of the visitors that drive the device sessions of a run at its fixed points: each visited
/// device instance that has a session in the run gets one operation; other devices are passed over.
class DeviceSessionVisitor : public tessil::gen::Generator, public gen::DeviceInstanceVisitor {
public:
  explicit DeviceSessionVisitor(const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session);
  ~DeviceSessionVisitor() override;

  void visitDeviceInstance(boost::shared_ptr<model::DeviceInstance> instance) override;

protected:
  /// The operation on a device that has a session.
  virtual void visitDeviceSession(session::DeviceExecutionSession& session) = 0;

  boost::shared_ptr<morlin::sim::session::ExecutionSession> _session;
};

} // namespace sim
} // namespace device
} // namespace morlin

#endif
