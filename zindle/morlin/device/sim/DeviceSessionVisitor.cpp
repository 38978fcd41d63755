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
  // NEEDS: the run's session tree handing out device sessions by their own type.
  const auto found = _session->getDeviceExecutionSession(instance.get());
  if (auto* deviceSession = dynamic_cast<session::DeviceExecutionSession*>(found.get())) {
    visitDeviceSession(*deviceSession);
  }
}

} // namespace sim
} // namespace device
} // namespace morlin
