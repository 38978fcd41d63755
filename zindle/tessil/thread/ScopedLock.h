#ifndef TESSIL_THREAD_SCOPEDLOCK_H
#define TESSIL_THREAD_SCOPEDLOCK_H

#include "tessil/thread/Semaphore.h"

#include <cstdint>

namespace util {

/// Holds tokens of a semaphore for a scope: n tokens, or all of them.
class ScopedLock {
public:
  ScopedLock(Semaphore& semaphore, std::uint32_t n) : _semaphore(semaphore), _tokens(n) {
    _semaphore.acquire(n);
  }
  explicit ScopedLock(Semaphore& semaphore) : _semaphore(semaphore), _tokens(semaphore.getMax()) {
    _semaphore.acquireAll();
  }
  ScopedLock(const ScopedLock&) = delete;
  ScopedLock& operator=(const ScopedLock&) = delete;
  ~ScopedLock() { _semaphore.release(_tokens); }

private:
  Semaphore& _semaphore;
  std::uint32_t _tokens;
};

} // namespace util

#endif
