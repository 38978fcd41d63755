#include "tessil/thread/Semaphore.h"

#include "tessil/thread/RecursiveMutexLock.h"

#include <stdexcept>

namespace util {

Semaphore::Semaphore(std::uint32_t n) : _max(n), _available(n) {}

Semaphore::~Semaphore() = default;

void Semaphore::checkTokenCount(std::uint32_t n) const {
  if (!(n <= _max)) {
    throw std::logic_error("n <= _max");
  }
}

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
  while (_available < n) {
    // Counted down also when the wait is interrupted.
    struct Waiting {
      std::uint32_t& waiters;
      explicit Waiting(std::uint32_t& w) : waiters(w) { ++waiters; }
      ~Waiting() { --waiters; }
    } waiting(_waiters);
    _condition.wait(lock);
  }
  _available -= n;
}

void Semaphore::giveTokens(std::uint32_t n) {
  checkTokenCount(n);
  _available += n;
  if (_waiters > 0) {
    _condition.notify_all();
  }
}

std::uint32_t Semaphore::getMax() const {
  RecursiveMutexLock lock(_mutex);
  return _max;
}

} // namespace util
