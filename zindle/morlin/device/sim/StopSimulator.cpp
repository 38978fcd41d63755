#include "morlin/device/sim/StopSimulator.h"

#include <exception>

#include "morlin/sim/RunFailure.h"
#include "plugin/simulation/PluginException.h"
#include "tessil/Log.h"

namespace morlin {
namespace device {
namespace sim {

StopSimulator::StopSimulator(const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session)
    : DeviceSessionVisitor(session) {}

StopSimulator::~StopSimulator() = default;

void StopSimulator::visitDeviceSession(session::DeviceExecutionSession& session) { stopSession(session); }

void StopSimulator::stopSession(session::DeviceExecutionSession& session) {
  // One device failing to stop must not keep the others running: the error is logged as the end
  // of a run logs it, and the caller goes on with the next device.
  tessil::Log& log = tessil::Log::singleton();
  try {
    session.stop();
  } catch (const ::plugin::simulation::PluginException& error) {
    log << tessil::Log::Error << morlin::sim::failure::stopping(error) << '\n';
  } catch (const std::exception& error) {
    log << tessil::Log::Error << morlin::sim::failure::generic(util::Exception::reasonOf(error)) << '\n';
  } catch (...) {
    log << tessil::Log::Error << morlin::sim::failure::generic(morlin::sim::failure::unknownException())
        << '\n';
  }
}

} // namespace sim
} // namespace device
} // namespace morlin
