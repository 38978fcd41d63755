#ifndef TESSIL_THREAD_LIGHTRECURSIVEMUTEX_H
#define TESSIL_THREAD_LIGHTRECURSIVEMUTEX_H

#include <atomic>
#include <cstdint>

#include <pthread.h>

// Valgrind's thread checkers cannot tell a mutex made of atomics from a race: the mutex tells them
// what it is.
#include "tyk/core/RaceChecker.h"

namespace util {

/// A recursive mutex for locks taken at step rate: while nobody waits, lock and unlock are one
/// atomic operation each (plus the owner check), where a pthread recursive mutex costs several
/// times as much. A thread that finds it taken sleeps in the kernel (a futex), so a waiter does
/// not spin against a holder of lower priority. Meets the standard Lockable requirements.
class LightRecursiveMutex {
public:
  LightRecursiveMutex() {
    // Its own words are read by threads that do not hold it, by design.
    TYK_RACE_CHECKER(VALGRIND_HG_DISABLE_CHECKING(this, sizeof(*this)));
    TYK_RACE_CHECKER(VALGRIND_HG_MUTEX_INIT_POST(this, 1));
  }
  ~LightRecursiveMutex() {
    TYK_RACE_CHECKER(VALGRIND_HG_MUTEX_DESTROY_PRE(this));
    TYK_RACE_CHECKER(VALGRIND_HG_ENABLE_CHECKING(this, sizeof(*this)));
  }
  LightRecursiveMutex(const LightRecursiveMutex&) = delete;
  LightRecursiveMutex& operator=(const LightRecursiveMutex&) = delete;

  void lock() {
    TYK_RACE_CHECKER(VALGRIND_HG_MUTEX_LOCK_PRE(this, 0));
    const std::uintptr_t self = static_cast<std::uintptr_t>(pthread_self());
    // Only this thread ever stores its own id, so a stale read can never look like ours.
    if (_owner.load(std::memory_order_relaxed) == self) {
      ++_depth;
    } else {
      int free = Free;
      if (!_state.compare_exchange_strong(free, Locked, std::memory_order_acquire,
                                          std::memory_order_relaxed)) {
        wait(free);
      }
      _owner.store(self, std::memory_order_relaxed);
      _depth = 1;
    }
    TYK_RACE_CHECKER(VALGRIND_HG_MUTEX_LOCK_POST(this));
  }

  bool try_lock() {
    TYK_RACE_CHECKER(VALGRIND_HG_MUTEX_LOCK_PRE(this, 1));
    const std::uintptr_t self = static_cast<std::uintptr_t>(pthread_self());
    if (_owner.load(std::memory_order_relaxed) == self) {
      ++_depth;
    } else {
      int free = Free;
      if (!_state.compare_exchange_strong(free, Locked, std::memory_order_acquire,
                                          std::memory_order_relaxed)) {
        return false;
      }
      _owner.store(self, std::memory_order_relaxed);
      _depth = 1;
    }
    TYK_RACE_CHECKER(VALGRIND_HG_MUTEX_LOCK_POST(this));
    return true;
  }

  /// Takes the mutex for a stretch of code that neither takes it again nor calls out, when nobody
  /// holds it: one compare-and-swap, and no owner is recorded. False, with nothing taken, when any
  /// thread holds it (this one too): the caller then takes it with lock(). Given back with
  /// unlockShort().
  bool tryLockShort() {
    TYK_RACE_CHECKER(VALGRIND_HG_MUTEX_LOCK_PRE(this, 1));
    int free = Free;
    if (!_state.compare_exchange_strong(free, Locked, std::memory_order_acquire, std::memory_order_relaxed)) {
      return false;
    }
    TYK_RACE_CHECKER(VALGRIND_HG_MUTEX_LOCK_POST(this));
    return true;
  }
  /// Gives back what tryLockShort() took; wakes a thread that waits for it.
  void unlockShort() {
    TYK_RACE_CHECKER(VALGRIND_HG_MUTEX_UNLOCK_PRE(this));
    if (_state.fetch_sub(1, std::memory_order_release) != Locked) {
      wake();
    }
    TYK_RACE_CHECKER(VALGRIND_HG_MUTEX_UNLOCK_POST(this));
  }
  void unlock() {
    TYK_RACE_CHECKER(VALGRIND_HG_MUTEX_UNLOCK_PRE(this));
    if (--_depth == 0) {
      _owner.store(0, std::memory_order_relaxed);
      if (_state.fetch_sub(1, std::memory_order_release) != Locked) {
        wake();
      }
    }
    TYK_RACE_CHECKER(VALGRIND_HG_MUTEX_UNLOCK_POST(this));
  }

private:
  enum : int { Free = 0, Locked = 1, Contended = 2 };

  /// The slow path of lock(): marks the mutex contended and sleeps until it is free.
  void wait(int seen);
  /// The slow path of unlock() when someone may sleep: frees the mutex and wakes one sleeper.
  void wake();

  // The depth fills the word beside the state: the mutex takes two words.
  std::atomic<int> _state{Free};
  std::uint32_t _depth = 0; // touched only by the owner
  std::atomic<std::uintptr_t> _owner{0};
};

} // namespace util

#endif
