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
/// Taking all tokens while all are free, and the inline holder's last release,
/// need none either. Further holders of a semaphore with more tokens are kept
/// in the map.
class RecursiveSemaphore : public Semaphore {
public:
  struct threadMapVal_t {
    std::int32_t depth;
    std::uint32_t tokens;
  };

  explicit RecursiveSemaphore(std::uint32_t n);
  ~RecursiveSemaphore() override;

  void acquire(std::uint32_t n) override;
  void release(std::uint32_t n) override;
  /// Returns at once for a thread that holds the semaphore: its waiters wait for that thread.
  void yieldToWaiters() override;

  std::uint64_t getThreadId() const;

private:
  /// The inline holder's id, 0 while nobody holds the inline entry. Set by a
  /// thread that holds tokens and cleared by it before it gives them back;
  /// read without the mutex only by a thread comparing it with its own id,
  /// which only that thread ever stores.
  std::atomic<std::uint64_t> _holder{0};
  /// The inline holder's entry; touched only by that holder.
  threadMapVal_t _holderEntry{0, 0};
  std::map<std::uint64_t, threadMapVal_t> _threadMap;
};

} // namespace util

#endif
