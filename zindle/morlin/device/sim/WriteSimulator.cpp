/*
 * Supplies the write operation for the device session pass; an exception from a device is not
 * caught here and reaches the caller.
 */
#include "morlin/device/sim/WriteSimulator.h"

namespace morlin {
namespace device {
namespace sim {

WriteSimulator::WriteSimulator(const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session)
    : DeviceSessionVisitor(session) {}

WriteSimulator::~WriteSimulator() = default;

void WriteSimulator::visitDeviceSession(session::DeviceExecutionSession& session) { session.write(); }

} // namespace sim
} // namespace device
} // namespace morlin
