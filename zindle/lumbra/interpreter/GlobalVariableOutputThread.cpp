#include "lumbra/interpreter/GlobalVariableOutputThread.h"

#include <chrono>
#include <iostream>

#include "lumbra/interpreter/Interpreter.h"

namespace lumbra {
namespace interpreter {

GlobalVariableOutputThread::GlobalVariableOutputThread(Interpreter* interpreter, std::int32_t interval)
    : GlobalVariableOutputThread(
          interpreter->getProject(), [interpreter] { return interpreter->getExecSession(); }, interval,
          std::cout) {}

GlobalVariableOutputThread::GlobalVariableOutputThread(const morlin::model::ProjectPtr& project,
                                                       SessionSource session, std::int32_t interval,
                                                       std::ostream& stream)
    : _session(std::move(session)), _buffer(project), _interval(interval), _stream(stream),
      _stopRequested(false) {}

GlobalVariableOutputThread::~GlobalVariableOutputThread() { stop(); }

void GlobalVariableOutputThread::stop() {
  // The worker may be waiting out an interval: wake it, let the base end the run and wait for it,
  // then take the request back so that a later start waits normally again.
  {
    std::lock_guard<std::mutex> lock(_waitMutex);
    _stopRequested = true;
  }
  _wake.notify_all();
  tyk::core::Thread::stop();
  std::lock_guard<std::mutex> lock(_waitMutex);
  _stopRequested = false;
}

void GlobalVariableOutputThread::run() {
  if (_interval <= 0) {
    return;
  }
  const std::chrono::milliseconds interval(_interval);
  while (_runFlag) {
    report();
    std::unique_lock<std::mutex> lock(_waitMutex);
    _wake.wait_for(lock, interval, [this] { return _stopRequested || !_runFlag; });
  }
  // What the run wrote since the last report, its final values among them, is not lost.
  report();
}

void GlobalVariableOutputThread::report() {
  if (const morlin::sim::session::ExecutionSessionPtr session = _session ? _session() : nullptr) {
    // The poll notifies the buffer, on this thread, of every global variable written since.
    session->pollHistory();
    _buffer.output(_stream, true);
  }
}

} // namespace interpreter
} // namespace lumbra
