/*
 * Supplies the start operation for the device session pass; an exception from a device is not
 * caught here and ends the pass.
 */
#include "morlin/device/sim/StartSimulator.h"

namespace morlin {
namespace device {
namespace sim {

StartSimulator::StartSimulator(const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session)
    : DeviceSessionVisitor(session) {}

StartSimulator::~StartSimulator() = default;

void StartSimulator::visitDeviceSession(session::DeviceExecutionSession& session) { session.start(); }

} // namespace sim
} // namespace device
} // namespace morlin
