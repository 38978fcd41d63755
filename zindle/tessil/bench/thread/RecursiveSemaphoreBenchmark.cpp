// Acquiring and releasing the re-entrant semaphore, first and nested.
#include <benchmark/benchmark.h>

#include "tessil/thread/RecursiveSemaphore.h"

namespace {

void RecursiveSemaphoreAcquireRelease(benchmark::State& state) {
  util::RecursiveSemaphore semaphore(1);
  for (auto _ : state) {
    semaphore.acquire(1);
    semaphore.release(1);
  }
}
BENCHMARK(RecursiveSemaphoreAcquireRelease);

// A nested pair while the thread already holds the semaphore.
void RecursiveSemaphoreNested(benchmark::State& state) {
  util::RecursiveSemaphore semaphore(1);
  semaphore.acquire(1);
  for (auto _ : state) {
    semaphore.acquire(1);
    semaphore.release(1);
  }
  semaphore.release(1);
}
BENCHMARK(RecursiveSemaphoreNested);

} // namespace
