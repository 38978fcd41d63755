#ifndef LUMBRA_INTERPRETER_SIGNALFLAG_H
#define LUMBRA_INTERPRETER_SIGNALFLAG_H

namespace lumbra {
namespace interpreter {

/// The interrupt and termination signals only set a flag; the main thread's waiting loops look at
/// it and cancel the run in an orderly way. A second signal ends the program at once with the
/// exit code of a failed run, for a run that cannot end.
class SignalFlag {
public:
  /// Installs the handler for SIGINT and SIGTERM.
  static void install();
  /// Whether a signal arrived since the start.
  static bool raised();
  /// Clears the flag (tests).
  static void reset();
};

/// The exit code after a second signal: that of a run that ended with an error.
const int SecondSignalExitCode = 5;

/// The handler: sets the flag; the second time, ends the program.
extern "C" void sigint_handler(int signal);

} // namespace interpreter
} // namespace lumbra

#endif
