// The light recursive mutex: re-entry by its owner, exclusion of other threads, and sleepers
// woken when it is freed.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "tessil/thread/LightRecursiveMutex.h"

namespace {

bool tryFromAnotherThread(util::LightRecursiveMutex& mutex) {
  bool taken = false;
  std::thread other([&] {
    taken = mutex.try_lock();
    if (taken) {
      mutex.unlock();
    }
  });
  other.join();
  return taken;
}

} // namespace

TEST(LightRecursiveMutexTest, OwnerReentersAndOthersWaitForTheLastUnlock) {
  util::LightRecursiveMutex mutex;
  mutex.lock();
  mutex.lock();
  EXPECT_TRUE(mutex.try_lock()) << "the owner takes it again";
  EXPECT_FALSE(tryFromAnotherThread(mutex));
  mutex.unlock();
  mutex.unlock();
  EXPECT_FALSE(tryFromAnotherThread(mutex)) << "still held once";
  mutex.unlock();
  EXPECT_TRUE(tryFromAnotherThread(mutex));
  EXPECT_TRUE(mutex.try_lock()) << "free again for this thread";
  mutex.unlock();
}

TEST(LightRecursiveMutexTest, ContendingThreadsExcludeEachOtherAndAllFinish) {
  // Threads that find the mutex taken sleep and must be woken by the holder; a lost wake-up hangs
  // the test, a lost exclusion loses increments.
  util::LightRecursiveMutex mutex;
  long counter = 0;
  const int threads = 4;
  const int rounds = 20000;
  std::atomic<int> ready{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      ++ready;
      while (ready.load() < threads) {
      }
      for (int i = 0; i < rounds; ++i) {
        std::lock_guard<util::LightRecursiveMutex> outer(mutex);
        std::lock_guard<util::LightRecursiveMutex> inner(mutex);
        const long seen = counter;
        std::this_thread::yield();
        counter = seen + 1;
      }
    });
  }
  for (std::thread& worker : workers) {
    worker.join();
  }
  EXPECT_EQ(static_cast<long>(threads) * rounds, counter);
}
