#ifndef LUMBRA_INTERPRETER_GLOBALVARIABLEOUTPUTTHREAD_H
#define LUMBRA_INTERPRETER_GLOBALVARIABLEOUTPUTTHREAD_H

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <mutex>

#include "lumbra/interpreter/GlobalVariableValueBuffer.h"
#include "morlin/model/Project.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "tyk/core/Thread.h"

namespace lumbra {
namespace interpreter {

class Interpreter;

/// The worker that reports the global variables while the interpreter runs a project: every
/// interval it polls the run's session tree, which fills the buffer with the values written since
/// the previous poll, and writes the buffer to standard output (see GlobalVariableValueBuffer for
/// the lines). An interval of 0 (or less) reports nothing. The first report comes right after the
/// start, when the run has already announced its session tree; while there is none the worker
/// only waits. A last report when the worker is stopped shows what the run wrote since the
/// previous one, so the run's final values are not lost.
class GlobalVariableOutputThread : public tyk::core::Thread {
public:
  /// Gives the session tree of the current run, or null when there is none.
  typedef std::function<morlin::sim::session::ExecutionSessionPtr()> SessionSource;

  /// Reports the interpreter's project and run on standard output every `interval` milliseconds.
  GlobalVariableOutputThread(Interpreter* interpreter, std::int32_t interval);
  /// Reports the project's global variables from the runs `session` gives, on `stream`.
  GlobalVariableOutputThread(const morlin::model::ProjectPtr& project, SessionSource session,
                             std::int32_t interval, std::ostream& stream);
  ~GlobalVariableOutputThread() override;

  /// Ends the worker without waiting out the current interval; returns when it has ended.
  void stop() override;

protected:
  void run() override;

private:
  /// Polls the run, when there is one, and writes the buffer.
  void report();

  SessionSource _session;
  GlobalVariableValueBuffer _buffer;
  std::int32_t _interval;
  std::ostream& _stream;

  /// Wakes the worker from its wait between two reports.
  std::mutex _waitMutex;
  std::condition_variable _wake;
  bool _stopRequested;
};

} // namespace interpreter
} // namespace lumbra

#endif
