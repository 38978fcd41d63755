#include "tessil/thread/LightRecursiveMutex.h"

#include <climits>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace util {

namespace {

static_assert(sizeof(std::atomic<int>) == sizeof(int), "the futex word must be a plain int");

int* word(std::atomic<int>& state) { return reinterpret_cast<int*>(&state); }

} // namespace

void LightRecursiveMutex::wait(int seen) {
  // Whoever frees the mutex while it is marked contended wakes a sleeper; a thread that takes it
  // here keeps the mark, since others may still sleep.
  int state = seen == Contended ? Contended : _state.exchange(Contended, std::memory_order_acquire);
  while (state != Free) {
    ::syscall(SYS_futex, word(_state), FUTEX_WAIT_PRIVATE, Contended, nullptr, nullptr, 0);
    state = _state.exchange(Contended, std::memory_order_acquire);
  }
}

void LightRecursiveMutex::wake() {
  _state.store(Free, std::memory_order_release);
  ::syscall(SYS_futex, word(_state), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

} // namespace util
