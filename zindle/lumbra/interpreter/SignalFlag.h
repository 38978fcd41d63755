#ifndef LUMBRA_INTERPRETER_SIGNALFLAG_H
#define LUMBRA_INTERPRETER_SIGNALFLAG_H

namespace lumbra {
namespace interpreter {

/// The interrupt and termination signals only set a flag; the main thread's waiting loops look at
/// it and cancel the run in an orderly way.
class SignalFlag {
public:
  /// Installs the handler for SIGINT and SIGTERM.
  static void install();
  /// Whether a signal arrived since the start.
  static bool raised();
  /// Clears the flag (tests).
  static void reset();
};

/// The handler: sets the flag, nothing else.
extern "C" void sigint_handler(int signal);

} // namespace interpreter
} // namespace lumbra

#endif
