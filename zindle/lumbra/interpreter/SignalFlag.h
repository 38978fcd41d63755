#ifndef LUMBRA_INTERPRETER_SIGNALFLAG_H
#define LUMBRA_INTERPRETER_SIGNALFLAG_H

#include <chrono>

namespace lumbra {
namespace interpreter {

/// The interrupt and termination signals set a flag; the main thread's waiting loops look at it and
/// end the program in an orderly way within `OrderlyEndMs` of the signal. Whatever the program is
/// doing (a file the parser reads in one piece, a device that does not answer, a block that does
/// not return), it ends within `LastEndMs` of the first signal with `InterruptedExitCode`: a
/// watchdog thread woken by the handler ends it then; a second signal ends it at once.
class SignalFlag {
public:
  /// How long the orderly end may take after the first signal.
  static const int OrderlyEndMs = 600;
  /// When the watchdog ends a program that is still running after the first signal.
  static const int LastEndMs = 900;

  /// Installs the handler for SIGINT and SIGTERM and starts the watchdog (once).
  static void install();
  /// Whether a signal arrived since the start.
  static bool raised();
  /// Until when the orderly end may go on: `OrderlyEndMs` after the first signal (the far future
  /// while none arrived).
  static std::chrono::steady_clock::time_point orderlyEnd();
  /// Notes that the program said `InterruptedText`; the watchdog says it otherwise before it ends
  /// the program.
  static void markAnnounced();
  /// Clears the flag (tests).
  static void reset();
};

/// The exit code of a program ended by SIGINT or SIGTERM, in whatever phase.
const int InterruptedExitCode = 6;
/// What the program says on standard output when a signal ends it.
extern const char* const InterruptedText;

/// The handler: sets the flag and wakes the watchdog; the second time, ends the program.
extern "C" void sigint_handler(int signal);

} // namespace interpreter
} // namespace lumbra

#endif
