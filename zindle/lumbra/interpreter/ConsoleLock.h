#ifndef LUMBRA_INTERPRETER_CONSOLELOCK_H
#define LUMBRA_INTERPRETER_CONSOLELOCK_H

#include <iosfwd>
#include <mutex>
#include <string>

namespace lumbra {
namespace interpreter {

/// The process-wide lock of the console. Every writer of standard output and standard error in the
/// interpreter (progress lines, the console log, the output of global variables) holds it while it
/// writes a whole line, so that lines of different threads never interleave. An object holds the
/// lock from construction to destruction. The lock is re-entrant: a thread that holds it may take
/// it again, for example when something it writes logs a line.
class ConsoleLock {
public:
  ConsoleLock();
  ~ConsoleLock();
  ConsoleLock(const ConsoleLock&) = delete;
  ConsoleLock& operator=(const ConsoleLock&) = delete;

  /// Writes the text to the stream and flushes it, all under the lock.
  static void write(std::ostream& stream, const std::string& text);

  /// The mutex behind the lock.
  static std::recursive_mutex& mutex();

private:
  std::lock_guard<std::recursive_mutex> _guard;
};

} // namespace interpreter
} // namespace lumbra

#endif
