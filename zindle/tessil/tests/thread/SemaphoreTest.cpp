// Semaphores under several threads. Whether a thread waited is shown by what
// it sees when it gets through (a flag set just before the release), never by
// time; a lost wake-up shows as a test that does not end.
#include "tessil/thread/RecursiveMutexLock.h"
#include "tessil/thread/RecursiveSemaphore.h"
#include "tessil/thread/ScopedLock.h"
#include "tessil/thread/Semaphore.h"

#include "FailingAllocation.h"
#include "FailureText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

using tessiltest::failureText;

namespace {

// Gives the other thread a chance to reach its wait; nothing depends on it.
void letOthersRun() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

TEST(SemaphoreTest, SecondAcquirerWaitsForTheRelease) {
  util::Semaphore semaphore(1);
  semaphore.acquire(1);
  std::atomic<bool> releasing{false};
  std::atomic<bool> started{false};
  bool sawRelease = false;

  std::thread second([&] {
    started = true;
    semaphore.acquire(1);
    sawRelease = releasing.load();
    semaphore.release(1);
  });
  while (!started) {
    std::this_thread::yield();
  }
  letOthersRun();
  releasing = true;
  semaphore.release(1);
  second.join();

  EXPECT_TRUE(sawRelease);
}

TEST(SemaphoreTest, ReentrantSemaphoreNestsForItsHolderAndOthersWaitForTheLastRelease) {
  util::RecursiveSemaphore semaphore(1);
  semaphore.acquire(1);
  semaphore.acquire(1);
  semaphore.acquire(1);
  std::atomic<int> releases{0};
  std::atomic<bool> started{false};
  int releasesSeen = -1;

  std::thread other([&] {
    started = true;
    semaphore.acquire(1);
    releasesSeen = releases.load();
    semaphore.release(1);
  });
  while (!started) {
    std::this_thread::yield();
  }
  for (int i = 0; i < 3; ++i) {
    letOthersRun();
    ++releases;
    semaphore.release(1);
  }
  other.join();

  EXPECT_EQ(3, releasesSeen);
}

TEST(SemaphoreTest, AcquireAllNestsForAHolder) {
  util::RecursiveSemaphore semaphore(1);
  semaphore.acquire(1);
  semaphore.acquireAll();
  { util::ScopedLock nested(semaphore); }
  semaphore.release(1);
  semaphore.release(1);

  std::thread other([&] { util::ScopedLock lock(semaphore, 1); });
  other.join();
}

/// Lets a test hold the semaphore's own mutex.
class ExposedSemaphore : public util::Semaphore {
public:
  using util::Semaphore::Semaphore;
  util::RecursiveMutex& mutex() { return _mutex; }
};

TEST(SemaphoreTest, WaiterHoldingTheMutexTwiceLetsTheReleaserInAndWakesAtTheSameDepth) {
  ExposedSemaphore semaphore(1);
  semaphore.acquire(1);
  std::atomic<bool> waiting{false};
  std::atomic<bool> lastLevelGiven{false};
  std::atomic<bool> woke{false};
  bool mutexWasFree = false;

  std::thread holder([&] {
    semaphore.mutex().lock();
    semaphore.mutex().lock();
    waiting = true;
    semaphore.acquire(1);
    woke = true;
    // Still held twice: one unlock leaves the other thread out.
    semaphore.mutex().unlock();
    letOthersRun();
    lastLevelGiven = true;
    semaphore.mutex().unlock();
  });
  while (!waiting) {
    std::this_thread::yield();
  }
  letOthersRun();
  semaphore.release(1);
  while (!woke) {
    std::this_thread::yield();
  }
  semaphore.getMax();
  mutexWasFree = lastLevelGiven.load();
  holder.join();

  EXPECT_TRUE(mutexWasFree);
}

TEST(SemaphoreTest, ScopedLocksExcludeEachOther) {
  constexpr int Threads = 4;
  constexpr int Rounds = 2000;
  util::Semaphore plain(1);
  util::RecursiveSemaphore reentrant(1);
  long plainCount = 0;
  long reentrantCount = 0;

  std::vector<std::thread> threads;
  for (int t = 0; t < Threads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < Rounds; ++i) {
        {
          util::ScopedLock lock(plain, 1);
          ++plainCount;
        }
        util::ScopedLock outer(reentrant);
        util::ScopedLock inner(reentrant, 1);
        ++reentrantCount;
      }
    });
  }
  for (auto& t : threads) {
    t.join();
  }

  EXPECT_EQ(Threads * Rounds, plainCount);
  EXPECT_EQ(Threads * Rounds, reentrantCount);
}

TEST(SemaphoreTest, BrokenPreconditionsFailWithTheirConditionAndChangeNothing) {
  util::Semaphore plain(1);
  EXPECT_EQ("n <= _max", failureText([&] { plain.acquire(2); }));
  EXPECT_EQ("n <= _max", failureText([&] { plain.release(2); }));

  util::RecursiveSemaphore reentrant(2);
  EXPECT_EQ("_threadMap.end () != iter", failureText([&] { reentrant.release(1); }));
  reentrant.acquire(1);
  EXPECT_EQ("iter->second.tokens == n", failureText([&] { reentrant.acquire(2); }));
  EXPECT_EQ("iter->second.tokens == n", failureText([&] { reentrant.release(2); }));
  std::string otherThread;
  std::thread stranger([&] { otherThread = failureText([&] { reentrant.release(1); }); });
  stranger.join();
  EXPECT_EQ("_threadMap.end () != iter", otherThread);

  // The holder's single level is intact: one release frees all tokens.
  reentrant.release(1);
  std::thread taker([&] {
    reentrant.acquireAll();
    reentrant.release(2);
  });
  taker.join();
}

TEST(SemaphoreTest, PlainReleaseBeyondWhatWasTakenRaisesTheCount) {
  util::Semaphore semaphore(1);
  semaphore.release(1);
  semaphore.acquire(1);
  semaphore.acquire(1);
  EXPECT_EQ(1u, semaphore.getMax());
}

/// Shows how many tokens are free.
class CountedRecursiveSemaphore : public util::RecursiveSemaphore {
public:
  using util::RecursiveSemaphore::RecursiveSemaphore;
  std::uint32_t available() const { return _available; }
};

// The first holder is recorded inside the semaphore; a second holder of a
// semaphore with more tokens needs a map entry, whose allocation may fail.
TEST(SemaphoreTest, RecursiveAcquireThatCannotRecordItsTokensGivesThemBack) {
  if (!tessiltest::allocationsCanFail()) {
    GTEST_SKIP() << "allocation failures cannot be made in this build";
  }
  CountedRecursiveSemaphore semaphore(2);
  semaphore.acquire(1);
  std::thread second([&] {
    tessiltest::failNextAllocation();
    EXPECT_THROW(semaphore.acquire(1), std::bad_alloc);
    // Asserted: with the token lost the acquire below would wait for ever.
    ASSERT_EQ(1u, semaphore.available());
    semaphore.acquire(1);
    EXPECT_EQ(0u, semaphore.available());
    semaphore.release(1);
  });
  second.join();
  EXPECT_EQ(1u, semaphore.available());
  semaphore.release(1);
  EXPECT_EQ(2u, semaphore.available());
}

// The program locks take and give a semaphore around every firing of a unit.
TEST(SemaphoreTest, ReentrantSemaphoreOfOneHolderAllocatesNothing) {
  if (!tessiltest::allocationsCanFail()) {
    GTEST_SKIP() << "allocation failures cannot be made in this build";
  }
  CountedRecursiveSemaphore semaphore(1);
  tessiltest::failNextAllocation();
  semaphore.acquire(1);
  semaphore.acquireAll();
  semaphore.release(1);
  semaphore.release(1);
  EXPECT_EQ(1u, semaphore.available());
  // Still armed: nothing above allocated.
  EXPECT_THROW(::operator delete(::operator new(1)), std::bad_alloc);
}

// Holders kept inline and in the map side by side: at most as many threads
// as tokens are inside, each nesting freely, and every token comes back.
TEST(SemaphoreTest, ReentrantSemaphoreOfSeveralTokensAdmitsAsManyHolders) {
  constexpr int Threads = 4;
  constexpr int Rounds = 500;
  CountedRecursiveSemaphore semaphore(2);
  std::atomic<int> inside{0};
  std::atomic<int> mostInside{0};

  std::vector<std::thread> threads;
  for (int t = 0; t < Threads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < Rounds; ++i) {
        util::ScopedLock outer(semaphore, 1);
        util::ScopedLock inner(semaphore, 1);
        const int now = ++inside;
        int most = mostInside.load();
        while (now > most && !mostInside.compare_exchange_weak(most, now)) {
        }
        --inside;
      }
    });
  }
  for (auto& t : threads) {
    t.join();
  }

  EXPECT_LE(mostInside.load(), 2);
  EXPECT_EQ(2u, semaphore.available());
  EXPECT_EQ("_threadMap.end () != iter", failureText([&] { semaphore.release(1); }));
}

// Taking every token while all are free and the holder's last release skip the
// mutex; threads that take part of the tokens go through it. A whole holder is
// alone inside, partial holders are at most as many as tokens, waiters of
// either kind are woken, and every token comes back.
TEST(SemaphoreTest, ReentrantSemaphoreTakenWholeExcludesPartialHolders) {
  constexpr int Rounds = 1000;
  CountedRecursiveSemaphore semaphore(2);
  std::atomic<int> whole{0};
  std::atomic<int> partial{0};
  std::atomic<bool> overlapped{false};

  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < Rounds; ++i) {
        if (t % 2 == 0) {
          util::ScopedLock outer(semaphore);
          util::ScopedLock inner(semaphore, 2);
          ++whole;
          overlapped = overlapped || whole.load() > 1 || partial.load() > 0;
          --whole;
        } else {
          util::ScopedLock lock(semaphore, 1);
          ++partial;
          overlapped = overlapped || whole.load() > 0 || partial.load() > 2;
          --partial;
        }
      }
    });
  }
  for (auto& t : threads) {
    t.join();
  }

  EXPECT_FALSE(overlapped.load());
  EXPECT_EQ(2u, semaphore.available());
}

// The tokens were given back by hand inside the scope, so the release at its
// end is refused; the destructor reports that instead of ending the program.
TEST(SemaphoreTest, ScopedLockDestructorNeverThrows) {
  static_assert(std::is_nothrow_destructible<util::ScopedLock>::value, "ScopedLock destructor may throw");
  CountedRecursiveSemaphore semaphore(1);
  ::testing::internal::CaptureStderr();
  EXPECT_NO_THROW({
    util::ScopedLock lock(semaphore, 1);
    semaphore.release(1);
  });
  const std::string reported = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ("ScopedLock: the release at the end of the scope failed: _threadMap.end () != iter\n", reported);
  EXPECT_EQ(1u, semaphore.available());
}

// A loop that takes the semaphore again for each of its rounds, as a run's steps take their
// diagram's lock, and yields before each take: a thread that asks for the semaphore meanwhile gets
// it before the loop's next round, however the threads are scheduled. The loop notes the round in
// which it first saw the other thread waiting; the other thread, once in, reads the rounds run.
TEST(SemaphoreTest, ALoopThatYieldsBeforeEachTakeLetsAWaiterInAtItsNextRound) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<util::Semaphore>()> make;
  };
  const Case cases[] = {
      {"plain", [] { return std::unique_ptr<util::Semaphore>(new util::Semaphore(1)); }},
      {"re-entrant", [] { return std::unique_ptr<util::Semaphore>(new util::RecursiveSemaphore(1)); }},
  };
  constexpr int Takes = 50;
  for (const Case& c : cases) {
    const std::unique_ptr<util::Semaphore> semaphore = c.make();
    std::atomic<bool> done{false};
    // Written by the loop while it holds the semaphore, read by the other thread while it does.
    long rounds = 0;
    long seenWaitingAt = -1;
    long mostRoundsWaited = 0;
    std::atomic<long> roundsRun{0};
    std::thread loop([&] {
      while (!done) {
        semaphore->yieldToWaiters();
        semaphore->acquire(1);
        ++rounds;
        if (seenWaitingAt < 0 && semaphore->hasWaiters()) {
          seenWaitingAt = rounds;
        }
        semaphore->release(1);
        ++roundsRun;
      }
    });
    for (int i = 0; i < Takes; ++i) {
      // Asks only while the loop is under way, as an edit during a run does.
      const long before = roundsRun;
      while (roundsRun < before + 2) {
        std::this_thread::yield();
      }
      semaphore->acquire(1);
      if (seenWaitingAt >= 0) {
        mostRoundsWaited = std::max(mostRoundsWaited, rounds - seenWaitingAt);
      }
      seenWaitingAt = -1;
      semaphore->release(1);
    }
    done = true;
    loop.join();
    EXPECT_EQ(0, mostRoundsWaited) << c.name;
  }
}

// A thread that holds a re-entrant semaphore and yields lets nobody in: its waiters wait for its
// release, so it returns at once instead of waiting for them.
TEST(SemaphoreTest, AHolderOfAReentrantSemaphoreYieldsWithoutWaiting) {
  util::RecursiveSemaphore semaphore(1);
  semaphore.acquire(1);
  std::atomic<bool> in{false};
  std::thread other([&] {
    semaphore.acquire(1);
    in = true;
    semaphore.release(1);
  });
  while (!semaphore.hasWaiters()) {
    std::this_thread::yield();
  }
  semaphore.yieldToWaiters();
  EXPECT_FALSE(in);
  semaphore.release(1);
  other.join();
  EXPECT_TRUE(in);
  EXPECT_FALSE(semaphore.hasWaiters());
}

} // namespace
