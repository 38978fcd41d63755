#ifndef TESSIL_THREAD_SCOPEDLOCK_H
#define TESSIL_THREAD_SCOPEDLOCK_H

#include "tessil/thread/Semaphore.h"

#include <cstdint>
#include <cstdio>
#include <exception>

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
  /// Never throws: a release refused by the semaphore (the holder already gave
  /// the tokens back by hand) is reported on standard error.
  ~ScopedLock() noexcept {
    try {
      _semaphore.release(_tokens);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "ScopedLock: the release at the end of the scope failed: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "ScopedLock: the release at the end of the scope failed\n");
    }
  }

private:
  Semaphore& _semaphore;
  std::uint32_t _tokens;
};

} // namespace util

#endif
