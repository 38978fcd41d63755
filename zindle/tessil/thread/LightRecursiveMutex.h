#ifndef TESSIL_THREAD_LIGHTRECURSIVEMUTEX_H
#define TESSIL_THREAD_LIGHTRECURSIVEMUTEX_H

#include <atomic>
#include <cstdint>

#include <pthread.h>

namespace util {

/// A recursive mutex for locks taken at step rate: while nobody waits, lock and unlock are one
/// atomic operation each (plus the owner check), where a pthread recursive mutex costs several
/// times as much. A thread that finds it taken sleeps in the kernel (a futex), so a waiter does
/// not spin against a holder of lower priority. Meets the standard Lockable requirements.
class LightRecursiveMutex {
public:
  LightRecursiveMutex() = default;
  LightRecursiveMutex(const LightRecursiveMutex&) = delete;
  LightRecursiveMutex& operator=(const LightRecursiveMutex&) = delete;

  void lock() {
    const std::uintptr_t self = static_cast<std::uintptr_t>(pthread_self());
    // Only this thread ever stores its own id, so a stale read can never look like ours.
    if (_owner.load(std::memory_order_relaxed) == self) {
      ++_depth;
      return;
    }
    int free = Free;
    if (!_state.compare_exchange_strong(free, Locked, std::memory_order_acquire, std::memory_order_relaxed)) {
      wait(free);
    }
    _owner.store(self, std::memory_order_relaxed);
    _depth = 1;
  }

  bool try_lock() {
    const std::uintptr_t self = static_cast<std::uintptr_t>(pthread_self());
    if (_owner.load(std::memory_order_relaxed) == self) {
      ++_depth;
      return true;
    }
    int free = Free;
    if (!_state.compare_exchange_strong(free, Locked, std::memory_order_acquire, std::memory_order_relaxed)) {
      return false;
    }
    _owner.store(self, std::memory_order_relaxed);
    _depth = 1;
    return true;
  }

  void unlock() {
    if (--_depth != 0) {
      return;
    }
    _owner.store(0, std::memory_order_relaxed);
    if (_state.fetch_sub(1, std::memory_order_release) != Locked) {
      wake();
    }
  }

private:
  enum : int { Free = 0, Locked = 1, Contended = 2 };

  /// The slow path of lock(): marks the mutex contended and sleeps until it is free.
  void wait(int seen);
  /// The slow path of unlock() when someone may sleep: frees the mutex and wakes one sleeper.
  void wake();

  std::atomic<int> _state{Free};
  std::atomic<std::uintptr_t> _owner{0};
  std::uint32_t _depth = 0; // touched only by the owner
};

} // namespace util

#endif
