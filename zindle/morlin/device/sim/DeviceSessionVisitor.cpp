/*
 * Turns the visit of a device instance into an operation on that device's session: the session is
 * looked up in the run and passed to visitDeviceSession, which the derived visitor supplies.
 */
#include "morlin/device/sim/DeviceSessionVisitor.h"

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/sim/session/ExecutionSession.h"

namespace morlin {
namespace device {
namespace sim {

DeviceSessionVisitor::DeviceSessionVisitor(
    const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session)
    : _session(session) {}

DeviceSessionVisitor::~DeviceSessionVisitor() = default;

void DeviceSessionVisitor::visitDeviceInstance(boost::shared_ptr<model::DeviceInstance> instance) {
  if (!_session || !instance) {
    return;
  }
  // The pointer held here keeps the session alive during the call.
  if (const session::DeviceExecutionSessionPtr deviceSession =
          _session->getDeviceExecutionSession(instance)) {
    visitDeviceSession(*deviceSession);
  }
}

} // namespace sim
} // namespace device
} // namespace morlin
