#include "morlin/device/sim/StopSimulator.h"

#include <exception>

#include "tessil/Log.h"

namespace morlin {
namespace device {
namespace sim {

StopSimulator::StopSimulator(const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session)
    : DeviceSessionVisitor(session) {}

StopSimulator::~StopSimulator() = default;

void StopSimulator::visitDeviceSession(session::DeviceExecutionSession& session) {
  // One device failing to stop must not keep the others running.
  try {
    session.stop();
  } catch (const std::exception& error) {
    tessil::Log::singleton() << tessil::Log::Error
                             << "Simulation plugin failed with the following error: " << error.what() << '\n';
  } catch (...) {
    tessil::Log::singleton() << tessil::Log::Error << "Simulation plugin failed with the following error: "
                             << "unknown exception" << '\n';
  }
}

} // namespace sim
} // namespace device
} // namespace morlin
