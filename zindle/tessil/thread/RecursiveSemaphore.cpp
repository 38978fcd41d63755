#include "tessil/thread/RecursiveSemaphore.h"

#include "tessil/thread/RecursiveMutexLock.h"

#include <pthread.h>

#include <stdexcept>

namespace util {

RecursiveSemaphore::RecursiveSemaphore(std::uint32_t n) : Semaphore(n) {}

RecursiveSemaphore::~RecursiveSemaphore() = default;

std::uint64_t RecursiveSemaphore::getThreadId() const { return static_cast<std::uint64_t>(pthread_self()); }

void RecursiveSemaphore::acquire(std::uint32_t n) {
  RecursiveMutexLock lock(_mutex);
  const std::uint64_t id = getThreadId();
  auto iter = _threadMap.find(id);
  if (iter == _threadMap.end()) {
    // The base waits with both levels of the mutex released.
    Semaphore::acquire(n);
    try {
      iter = _threadMap.emplace(id, threadMapVal_t{0, n}).first;
    } catch (...) {
      // Not recorded, so never released: give the tokens back now.
      Semaphore::release(n);
      throw;
    }
  } else if (!(iter->second.tokens == n)) {
    throw std::logic_error("iter->second.tokens == n");
  }
  ++iter->second.depth;
}

void RecursiveSemaphore::release(std::uint32_t n) {
  RecursiveMutexLock lock(_mutex);
  auto iter = _threadMap.find(getThreadId());
  if (!(_threadMap.end() != iter)) {
    throw std::logic_error("_threadMap.end () != iter");
  }
  if (!(iter->second.tokens == n)) {
    throw std::logic_error("iter->second.tokens == n");
  }
  if (iter->second.depth == 1) {
    _threadMap.erase(iter);
    Semaphore::release(n);
  } else {
    --iter->second.depth;
  }
}

} // namespace util
