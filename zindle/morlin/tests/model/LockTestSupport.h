#ifndef MORLIN_TESTS_MODEL_LOCKTESTSUPPORT_H
#define MORLIN_TESTS_MODEL_LOCKTESTSUPPORT_H

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace modeltest {

/// Runs `take` on another thread while the caller holds a lock, then runs `release`. True when
/// `take` got through only after `release`. The pause before releasing gives a lock that fails to
/// exclude the time to let the other thread through; nothing depends on its length.
inline bool waitsForRelease(const std::function<void()>& take, const std::function<void()>& release) {
  std::atomic<int> sequence{0};
  int takenAt = 0;
  std::promise<void> started;
  std::thread other([&] {
    started.set_value();
    take();
    takenAt = ++sequence;
  });
  started.get_future().wait();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const int releasedAt = ++sequence;
  release();
  other.join();
  return takenAt > releasedAt;
}

/// Runs `take` on another thread and waits for it; a lock left held makes this hang, which the
/// test's time limit reports.
inline void runOnOtherThread(const std::function<void()>& take) { std::thread(take).join(); }

} // namespace modeltest

#endif
