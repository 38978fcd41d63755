// Global allocation functions for the test program, able to fail once on request.
#include "FailingAllocation.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define FAILING_ALLOCATION 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FAILING_ALLOCATION 0
#endif
#endif
#ifndef FAILING_ALLOCATION
#define FAILING_ALLOCATION 1
#endif

namespace {
// One flag per thread, so arming a failure leaves allocations on other threads alone.
thread_local bool failNext = false;
} // namespace

namespace tessiltest {
bool allocationsCanFail() { return FAILING_ALLOCATION != 0; }
void failNextAllocation() { failNext = true; }
} // namespace tessiltest

#if FAILING_ALLOCATION

void* operator new(std::size_t size) {
  if (failNext) {
    // Disarmed before the throw, so one allocation fails and a retry on the same thread gets
    // through.
    failNext = false;
    throw std::bad_alloc();
  }
  // malloc(0) may return null, which would look like exhausted memory here, so a zero size asks
  // for one byte.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) {
    return memory;
  }
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#endif
