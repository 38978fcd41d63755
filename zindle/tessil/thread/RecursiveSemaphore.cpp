#include "tessil/thread/RecursiveSemaphore.h"

#include "tessil/thread/RecursiveMutexLock.h"

#include <pthread.h>

#include <stdexcept>

namespace util {

// Every program node (a diagram, each of its units) holds one: a byte more here is a byte more per
// unit. The figure is the one of the glibc mutex and condition on x86-64.
#if defined(__x86_64__) && defined(__GLIBC__)
static_assert(sizeof(RecursiveSemaphore) <= 240, "a re-entrant semaphore grew");
#endif

namespace {

void checkNestedCount(const RecursiveSemaphore::threadMapVal_t& entry, std::uint32_t n) {
  if (!(entry.tokens == n)) {
    throw std::logic_error("iter->second.tokens == n");
  }
}

} // namespace

// The inline holder's id and the map's count are read by threads that hold no token, by design:
// each compares them only with what it alone stores. Valgrind's thread checker does not model
// atomics and would call these reads races.
RecursiveSemaphore::RecursiveSemaphore(std::uint32_t n) : Semaphore(n) {
  TYK_RACE_CHECKER(VALGRIND_HG_DISABLE_CHECKING(&_holder, sizeof(_holder)));
  TYK_RACE_CHECKER(VALGRIND_HG_DISABLE_CHECKING(&_mapped, sizeof(_mapped)));
}

RecursiveSemaphore::~RecursiveSemaphore() {
  TYK_RACE_CHECKER(VALGRIND_HG_ENABLE_CHECKING(&_mapped, sizeof(_mapped)));
  TYK_RACE_CHECKER(VALGRIND_HG_ENABLE_CHECKING(&_holder, sizeof(_holder)));
}

std::uint64_t RecursiveSemaphore::getThreadId() const { return static_cast<std::uint64_t>(pthread_self()); }

void RecursiveSemaphore::acquire(std::uint32_t n) {
  const std::uint64_t id = getThreadId();
  if (_holder.load(std::memory_order_relaxed) == id) {
    checkNestedCount(_holderEntry, n);
    ++_holderEntry.depth;
    return;
  }
  // Nobody in the map, so neither is this thread: free tokens are taken without the mutex.
  if (_mapped.load(std::memory_order_relaxed) == 0) {
    checkTokenCount(n);
    if (n == _max ? tryTakeAllTokens() : tryTakeTokens(n)) {
      recordHolder(id, n);
      return;
    }
  }
  RecursiveMutexLock lock(_mutex);
  auto iter = _threadMap.find(id);
  if (iter != _threadMap.end()) {
    checkNestedCount(iter->second, n);
    ++iter->second.depth;
    return;
  }
  // The wait gives up every level of the mutex.
  takeTokens(lock, n);
  recordHolderLocked(id, n);
}

bool RecursiveSemaphore::claimInlineEntry(std::uint64_t id, std::uint32_t n) {
  // Acquire: the entry was cleared by a holder that gave its tokens back without the mutex.
  std::uint64_t none = 0;
  if (!_holder.compare_exchange_strong(none, id, std::memory_order_acquire, std::memory_order_relaxed)) {
    return false;
  }
  _holderEntry = threadMapVal_t{1, n};
  return true;
}

void RecursiveSemaphore::recordHolder(std::uint64_t id, std::uint32_t n) {
  if (claimInlineEntry(id, n)) {
    return;
  }
  RecursiveMutexLock lock(_mutex);
  recordHolderLocked(id, n);
}

void RecursiveSemaphore::recordHolderLocked(std::uint64_t id, std::uint32_t n) {
  if (claimInlineEntry(id, n)) {
    return;
  }
  try {
    _threadMap.emplace(id, threadMapVal_t{1, n});
  } catch (...) {
    // Not recorded, so never released: give the tokens back now.
    giveTokens(n);
    throw;
  }
  _mapped.fetch_add(1, std::memory_order_relaxed);
}

void RecursiveSemaphore::release(std::uint32_t n) {
  const std::uint64_t id = getThreadId();
  if (_holder.load(std::memory_order_relaxed) == id) {
    checkNestedCount(_holderEntry, n);
    if (_holderEntry.depth > 1) {
      --_holderEntry.depth;
      return;
    }
    // Cleared before the tokens go back: the next holder may take the entry at once.
    _holderEntry = threadMapVal_t{0, 0};
    _holder.store(0, std::memory_order_release);
    giveTokensUnlocked(n);
    return;
  }
  RecursiveMutexLock lock(_mutex);
  auto iter = _threadMap.find(id);
  if (!(_threadMap.end() != iter)) {
    throw std::logic_error("_threadMap.end () != iter");
  }
  checkNestedCount(iter->second, n);
  if (iter->second.depth == 1) {
    _threadMap.erase(iter);
    _mapped.fetch_sub(1, std::memory_order_relaxed);
    giveTokens(n);
  } else {
    --iter->second.depth;
  }
}

void RecursiveSemaphore::yieldToWaiters() {
  if (!hasWaiters()) {
    return;
  }
  const std::uint64_t id = getThreadId();
  if (_holder.load(std::memory_order_relaxed) == id) {
    return;
  }
  {
    RecursiveMutexLock lock(_mutex);
    if (_threadMap.find(id) != _threadMap.end()) {
      return;
    }
  }
  // Only this thread could make itself a holder in between.
  Semaphore::yieldToWaiters();
}

} // namespace util
