#include "tessil/UniqueId.h"

#include <map>
#include <memory>
#include <mutex>

namespace util {

std::atomic<std::uint32_t>& uniqueIdCounter(const char* kind) {
  // Never destroyed: ids may be drawn while other libraries' statics go.
  static std::mutex* const mutex = new std::mutex;
  static auto* const counters = new std::map<std::string, std::unique_ptr<std::atomic<std::uint32_t>>>;
  std::lock_guard<std::mutex> lock(*mutex);
  std::unique_ptr<std::atomic<std::uint32_t>>& counter = (*counters)[kind];
  if (!counter) {
    counter.reset(new std::atomic<std::uint32_t>(1));
  }
  return *counter;
}

} // namespace util
