#include "morlin/sim/ExecutionThread.h"

#include <exception>

#include "tessil/Exception.h"
#include "tessil/Log.h"

namespace morlin {
namespace sim {

namespace {

// The body handles the errors of a run itself; whatever still escapes it is logged here rather
// than ending the process.
void runBody(const ExecutionPtr& execution) {
  try {
    (*execution)();
  } catch (const std::exception& e) {
    tessil::Log::singleton() << tessil::Log::Error
                             << TYK_MESSAGE("morlin::sim::ExecutionThread", "Execution thread failed: %1")
                                    .arg(util::Exception::reasonOf(e))
                             << '\n';
  } catch (...) {
    tessil::Log::singleton() << tessil::Log::Error
                             << TYK_MESSAGE("morlin::sim::ExecutionThread", "Execution thread failed")
                             << '\n';
  }
}

} // namespace

ExecutionThread::ExecutionThread(const ExecutionPtr& execution)
    // The thread keeps its own owner, so the execution outlives a body that is still running when
    // this object is released from the execution thread itself.
    : _execution(execution), _thread([execution]() { runBody(execution); }) {}

ExecutionThread::~ExecutionThread() {
  if (!_thread.joinable()) {
    return;
  }
  // Released from the execution thread itself (an observer of the run's end): it cannot wait for
  // itself, and ends on its own once the body has returned.
  if (_thread.get_id() == std::this_thread::get_id()) {
    _thread.detach();
  } else {
    _thread.join();
  }
}

} // namespace sim
} // namespace morlin
