/*
 * Supplies the read operation for the device session pass; finding the session and skipping
 * devices without one stay with the base class.
 */
#include "morlin/device/sim/ReadSimulator.h"

namespace morlin {
namespace device {
namespace sim {

ReadSimulator::ReadSimulator(const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session)
    : DeviceSessionVisitor(session) {}

ReadSimulator::~ReadSimulator() = default;

void ReadSimulator::visitDeviceSession(session::DeviceExecutionSession& session) { session.read(); }

} // namespace sim
} // namespace device
} // namespace morlin
