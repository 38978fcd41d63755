#ifndef TESSIL_THREAD_SEMAPHORE_H
#define TESSIL_THREAD_SEMAPHORE_H

#include "tessil/thread/RecursiveMutex.h"

#include "tyk/core/RaceChecker.h"

#include <boost/thread/condition_variable.hpp>

#include <atomic>
#include <cstdint>

namespace util {

/// Counting semaphore. The calling thread may already hold the semaphore's
/// mutex at any depth when it waits in acquire(): the wait releases all levels.
/// Broken preconditions throw std::logic_error with the failed condition as
/// text, before anything changes.
class RecursiveMutexLock;

class Semaphore {
public:
  explicit Semaphore(std::uint32_t n);
  Semaphore(const Semaphore&) = delete;
  Semaphore& operator=(const Semaphore&) = delete;
  // Virtual, because the re-entrant semaphore is handled through this base.
  virtual ~Semaphore();

  virtual void acquire(std::uint32_t n);
  /// Gives n tokens back and wakes every waiter; the count is not capped at
  /// the maximum, so releasing more than was taken raises it.
  virtual void release(std::uint32_t n);

  void acquireAll() { acquire(getMax()); }
  std::uint32_t getMax() const;

  /// True while a thread waits in acquire() for tokens that are not free.
  bool hasWaiters() const { return _waiters.load() > 0; }
  /// For a thread that takes the semaphore again and again (a run's steps): lets the threads that
  /// wait for it now take their tokens first, then returns. It waits only while such a waiter has
  /// not yet been served, never for a waiter's release, and not at all when nobody waits. The
  /// caller holds none of the semaphore's tokens (the re-entrant semaphore skips its holders).
  virtual void yieldToWaiters();

protected:
  void checkTokenCount(std::uint32_t n) const {
    if (!(n <= _max)) {
      throwTokenCount();
    }
  }
  [[noreturn]] static void throwTokenCount();
  /// acquire() with the mutex already held through `lock`, whose wait gives up every level.
  void takeTokens(RecursiveMutexLock& lock, std::uint32_t n);
  /// release() with the mutex already held; wakes the waiters only when there are any.
  void giveTokens(std::uint32_t n);
  /// Takes every token at once without the mutex when all are free; false, with nothing taken,
  /// when any is not.
  bool tryTakeAllTokens() {
    std::uint32_t expected = _max;
    if (!_available.compare_exchange_strong(expected, 0)) {
      return false;
    }
    TYK_RACE_CHECKER(ANNOTATE_HAPPENS_AFTER(&_available));
    return true;
  }
  /// Takes n tokens without the mutex when they are free; false, with nothing taken, when they
  /// are not.
  bool tryTakeTokens(std::uint32_t n);
  /// Gives n tokens back without the mutex; takes it only to wake waiters when there are any.
  void giveTokensUnlocked(std::uint32_t n) {
    checkTokenCount(n);
    TYK_RACE_CHECKER(ANNOTATE_HAPPENS_BEFORE(&_available));
    _available += n;
    if (_waiters.load() > 0) {
      wakeWaiters();
    }
  }
  /// Wakes every waiter, under the mutex: a waiter holds it from its last look at the tokens until
  /// it waits.
  void wakeWaiters();

  // The counts come first: an uncontended take and give read nothing else, so they share the
  // object's first cache line; the mutex and the condition are only touched when threads meet.
  std::uint32_t _max;
  /// Changed under the mutex, or without it by taking all tokens at once and giving them back.
  std::atomic<std::uint32_t> _available;
  /// Acquirers waiting on the condition, counted under the mutex: a release that nobody waits for
  /// leaves the condition alone. A waiter counts itself before it looks at the tokens and a
  /// releaser looks at the waiters after it gave its tokens back (both sequentially consistent),
  /// so a release without the mutex never misses a waiter.
  std::atomic<std::uint32_t> _waiters{0};

  // The inline holder of a semaphore owned per thread (RecursiveSemaphore), kept here beside the
  // counts: its uncontended take and give, once per firing of a unit, then touch one stretch of
  // memory instead of two cache lines apart. A plain semaphore leaves them as they are.

  /// Entries in the holder map, changed under the mutex. A thread that finds none is not in the
  /// map (it would see its own entry), so it may take without the mutex.
  std::atomic<std::uint32_t> _mapped{0};
  /// The inline holder's id, 0 while nobody holds the inline entry. Set by a thread that holds
  /// tokens and cleared by it before it gives them back; read without the mutex only by a thread
  /// comparing it with its own id, which only that thread ever stores.
  std::atomic<std::uint64_t> _holder{0};
  struct HolderEntry {
    std::int32_t depth;
    std::uint32_t tokens;
  };
  /// The inline holder's entry; touched only by that holder.
  HolderEntry _holderEntry{0, 0};
  /// Threads in yieldToWaiters(), counted under the mutex: only then does a served waiter wake them.
  /// Beside the other 32-bit counts, so that no padding sits between them and the 64-bit fields
  /// (a program node holds a semaphore: every byte here is a byte per unit).
  std::uint32_t _yielders = 0;
  /// Waiters that got their tokens, counted under the mutex: a yielding thread waits until it grows.
  std::uint64_t _servedWaiters = 0;
  mutable RecursiveMutex _mutex;
  boost::condition_variable_any _condition;
};

} // namespace util

#endif
