#ifndef TESSIL_THREAD_RECURSIVESEMAPHORE_H
#define TESSIL_THREAD_RECURSIVESEMAPHORE_H

#include "tessil/thread/Semaphore.h"

#include <atomic>
#include <cstdint>
#include <map>

namespace util {

/// A semaphore owned per thread: a thread that holds it takes it again without
/// waiting, and its tokens return only at its outermost release. Every nested
/// acquire and release must name the count of the thread's first acquire.
///
/// One holder at a time is the common case (every program lock has a single
/// token): that holder's entry is kept in the semaphore itself, so taking and
/// giving allocate nothing, and its nested takes and gives need no mutex.
/// Further holders of a semaphore with more tokens are kept in the map.
///
/// The free token count is the readers' count and taking all tokens the
/// writer's mark: a take that finds its tokens free and no thread in the map
/// (the uncontended shared or exclusive lock) and the inline holder's release
/// are a few atomic operations, without the mutex. Only a take that has to
/// wait, or that meets another holder, goes through the mutex.
class RecursiveSemaphore : public Semaphore {
public:
  /// A holder's nesting depth and tokens.
  typedef HolderEntry threadMapVal_t;

  explicit RecursiveSemaphore(std::uint32_t n);
  ~RecursiveSemaphore() override;

  void acquire(std::uint32_t n) override;
  void release(std::uint32_t n) override;
  /// Returns at once for a thread that holds the semaphore: its waiters wait for that thread.
  void yieldToWaiters() override;

  std::uint64_t getThreadId() const;

  // The take and give of a lock around every firing, inline, for a caller that knows its thread's
  // id (getThreadId()) and takes every token: what acquire(getMax()) and release(getMax()) do
  // when the thread is the inline holder already or nobody holds any token.

  bool hasOneToken() const { return _max == 1; }
  /// Takes the semaphore again for its inline holder `id`; false, with nothing changed, when `id`
  /// is not that holder.
  bool tryNest(std::uint64_t id) {
    if (_holder.load(std::memory_order_relaxed) != id || _holderEntry.tokens != _max) {
      return false;
    }
    ++_holderEntry.depth;
    return true;
  }
  /// Gives back one tryNest().
  void unnest() { --_holderEntry.depth; }
  /// Takes every token for the thread `id` when all are free and nobody is in the map; false, with
  /// nothing taken, otherwise.
  bool tryTakeAllFree(std::uint64_t id) {
    if (_mapped.load(std::memory_order_relaxed) != 0 || !tryTakeAllTokens()) {
      return false;
    }
    // Nobody held a token, so the inline entry was free: its last holder cleared it first.
    _holderEntry = threadMapVal_t{1, _max};
    _holder.store(id, std::memory_order_relaxed);
    return true;
  }
  /// Gives back what tryTakeAllFree() took, when nothing nests on it any more.
  void giveAllTaken() {
    _holderEntry = threadMapVal_t{0, 0};
    _holder.store(0, std::memory_order_release);
    giveTokensUnlocked(_max);
  }

private:
  /// Makes the calling thread, which holds n tokens now, their holder: the inline holder when that
  /// entry is free, else an entry of the map (taking the mutex). Gives the tokens back and rethrows
  /// when the map cannot take the entry.
  void recordHolder(std::uint64_t id, std::uint32_t n);
  /// recordHolder() with the mutex held.
  void recordHolderLocked(std::uint64_t id, std::uint32_t n);
  /// Claims the inline entry for the thread; false when another thread holds it.
  bool claimInlineEntry(std::uint64_t id, std::uint32_t n);

  // The inline holder (_holder, _holderEntry) and the count of map entries (_mapped) are the
  // base's, beside its counts.
  std::map<std::uint64_t, threadMapVal_t> _threadMap;
};

} // namespace util

#endif
