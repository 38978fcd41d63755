#include "tessil/thread/Semaphore.h"

#include "tessil/thread/RecursiveMutexLock.h"

#include "tyk/core/RaceChecker.h"

#include <stdexcept>

// Tokens pass between threads also without the mutex, through the atomic count alone. Valgrind's
// race detector does not see the order that count gives, so every giving is announced to it as
// happening before every taking; outside Valgrind (or without its header) the announcements do nothing.

namespace util {

Semaphore::Semaphore(std::uint32_t n) : _max(n), _available(n) {}

Semaphore::~Semaphore() = default;

void Semaphore::throwTokenCount() { throw std::logic_error("n <= _max"); }

void Semaphore::acquire(std::uint32_t n) {
  RecursiveMutexLock lock(_mutex);
  takeTokens(lock, n);
}

void Semaphore::release(std::uint32_t n) {
  RecursiveMutexLock lock(_mutex);
  giveTokens(n);
}

void Semaphore::takeTokens(RecursiveMutexLock& lock, std::uint32_t n) {
  checkTokenCount(n);
  std::uint32_t available = _available.load();
  for (;;) {
    // A release without the mutex may add tokens at any time; a take without it needs all of them,
    // so it cannot succeed while this thread sees enough.
    if (available >= n) {
      if (_available.compare_exchange_weak(available, available - n)) {
        TYK_RACE_CHECKER(ANNOTATE_HAPPENS_AFTER(&_available));
        return;
      }
      continue;
    }
    break;
  }
  // Counted down also when the wait is interrupted; a yielding thread then stops waiting for it.
  struct Waiting {
    Semaphore& semaphore;
    explicit Waiting(Semaphore& s) : semaphore(s) { ++semaphore._waiters; }
    ~Waiting() {
      --semaphore._waiters;
      if (semaphore._yielders > 0) {
        semaphore._condition.notify_all();
      }
    }
  } waiting(*this);
  for (;;) {
    // Looked at again after counting itself, so a release without the mutex that came between
    // either left its tokens to be seen here or sees this waiter and wakes it.
    available = _available.load();
    if (available < n) {
      _condition.wait(lock);
      available = _available.load();
    }
    while (available >= n) {
      if (_available.compare_exchange_weak(available, available - n)) {
        TYK_RACE_CHECKER(ANNOTATE_HAPPENS_AFTER(&_available));
        ++_servedWaiters;
        return;
      }
    }
  }
}

void Semaphore::yieldToWaiters() {
  if (_waiters.load() == 0) {
    return;
  }
  RecursiveMutexLock lock(_mutex);
  const std::uint64_t served = _servedWaiters;
  struct Yielding {
    std::uint32_t& yielders;
    explicit Yielding(std::uint32_t& y) : yielders(y) { ++yielders; }
    ~Yielding() { --yielders; }
  } yielding(_yielders);
  // Every waiter is woken by the releases; a waiter that gets its tokens, or gives up waiting,
  // wakes this thread.
  while (_waiters.load() > 0 && _servedWaiters == served) {
    _condition.wait(lock);
  }
}

void Semaphore::giveTokens(std::uint32_t n) {
  checkTokenCount(n);
  TYK_RACE_CHECKER(ANNOTATE_HAPPENS_BEFORE(&_available));
  _available += n;
  if (_waiters.load() > 0) {
    _condition.notify_all();
  }
}

bool Semaphore::tryTakeTokens(std::uint32_t n) {
  std::uint32_t available = _available.load();
  while (available >= n) {
    if (_available.compare_exchange_weak(available, available - n)) {
      TYK_RACE_CHECKER(ANNOTATE_HAPPENS_AFTER(&_available));
      return true;
    }
  }
  return false;
}

void Semaphore::wakeWaiters() {
  RecursiveMutexLock lock(_mutex);
  _condition.notify_all();
}

std::uint32_t Semaphore::getMax() const {
  RecursiveMutexLock lock(_mutex);
  return _max;
}

} // namespace util
