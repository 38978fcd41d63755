#include "lumbra/interpreter/ConsoleLock.h"

#include <ostream>

namespace lumbra {
namespace interpreter {

ConsoleLock::ConsoleLock() : _guard(mutex()) {}

ConsoleLock::~ConsoleLock() {}

void ConsoleLock::write(std::ostream& stream, const std::string& text) {
  ConsoleLock lock;
  stream.write(text.data(), static_cast<std::streamsize>(text.size()));
  stream.flush();
}

std::recursive_mutex& ConsoleLock::mutex() {
  // Built on first use and never destroyed, so that writers running during the process's exit
  // still find it.
  static std::recursive_mutex* const consoleMutex = new std::recursive_mutex;
  return *consoleMutex;
}

} // namespace interpreter
} // namespace lumbra
