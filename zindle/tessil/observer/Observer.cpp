#include "tessil/observer/Observer.h"

#include <cstdint>

namespace util {
namespace observer {

std::mutex& observerSetMutex(const void* observer) {
  static std::mutex stripes[64];
  // Observers are objects of at least a few words: the low bits of their addresses say little.
  return stripes[(reinterpret_cast<std::uintptr_t>(observer) >> 6) % 64];
}

} // namespace observer
} // namespace util
