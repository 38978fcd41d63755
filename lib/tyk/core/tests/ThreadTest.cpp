#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tyk/core/Log.h"
#include "tyk/core/Thread.h"

namespace {

/// Counts its workers and how many ran at once.
class CountingWorker : public tyk::core::Thread {
public:
  ~CountingWorker() override { stop(); }

  std::atomic<int> runs{0};
  std::atomic<int> active{0};
  std::atomic<int> mostActive{0};
  std::atomic<bool> entered{false};
  /// When set, run returns by itself after entering.
  std::atomic<bool> returnAtOnce{false};
  /// When set, run stops itself from inside the worker.
  std::atomic<bool> stopFromInside{false};

protected:
  void run() override {
    ++runs;
    const int now = ++active;
    int most = mostActive;
    while (now > most && !mostActive.compare_exchange_weak(most, now)) {
    }
    entered = true;
    if (stopFromInside) {
      stop();
    }
    while (_runFlag && !returnAtOnce) {
      std::this_thread::yield();
    }
    --active;
  }
};

void waitUntil(const std::atomic<bool>& flag) {
  while (!flag) {
    std::this_thread::yield();
  }
}

/// Leaves stopping to the base destructor; its run uses nothing of its own.
class BareWorker : public tyk::core::Thread {
public:
  std::atomic<bool>* entered;

protected:
  void run() override {
    *entered = true;
    while (_runFlag) {
      std::this_thread::yield();
    }
  }
};

/// Throws from its run, a standard exception or another kind.
class ThrowingWorker : public tyk::core::Thread {
public:
  ~ThrowingWorker() override { stop(); }
  bool standard = true;

protected:
  void run() override {
    if (standard) {
      throw std::runtime_error("sensor gone");
    }
    throw 42;
  }
};

/// True once the worker has ended, waiting at most ten seconds.
bool endsWithin10s(const tyk::core::Thread& worker) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (worker.isRunning()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::yield();
  }
  return true;
}

} // namespace

TEST(ThreadTest, AnExceptionLeavingRunIsLoggedAndEndsOnlyThatWorker) {
  std::mutex linesMutex;
  std::vector<std::string> lines;
  tyk::core::Log::singleton().setReceiver([&](const std::string& line) {
    std::lock_guard<std::mutex> lock(linesMutex);
    lines.push_back(line);
  });
  ThrowingWorker worker;
  worker.start();
  EXPECT_TRUE(endsWithin10s(worker));
  worker.standard = false;
  worker.start(); // a fresh worker after one that threw
  EXPECT_TRUE(endsWithin10s(worker));
  worker.stop();
  tyk::core::Log::singleton().setReceiver(tyk::core::Log::Receiver());

  std::lock_guard<std::mutex> lock(linesMutex);
  ASSERT_EQ(2u, lines.size());
  EXPECT_NE(std::string::npos, lines[0].find("sensor gone")) << lines[0];
  EXPECT_NE(std::string::npos, lines[1].find("unknown type")) << lines[1];
}

TEST(ThreadTest, LifeCycle) {
  CountingWorker worker;
  EXPECT_FALSE(worker.isRunning());
  worker.stop(); // never started: returns at once

  worker.start();
  EXPECT_TRUE(worker.isRunning());
  worker.start();
  EXPECT_TRUE(worker.isRunning());
  worker.stop();
  EXPECT_FALSE(worker.isRunning());
  EXPECT_EQ(1, worker.runs);
  EXPECT_EQ(1, worker.mostActive);

  worker.start(); // a fresh worker after a stop
  EXPECT_TRUE(worker.isRunning());
  worker.stop();
  EXPECT_FALSE(worker.isRunning());
  EXPECT_EQ(2, worker.runs);

  worker.returnAtOnce = true;
  worker.start();
  while (worker.isRunning()) {
    std::this_thread::yield();
  }
  EXPECT_EQ(3, worker.runs);
  worker.stop(); // the run has ended by itself
  EXPECT_FALSE(worker.isRunning());

  worker.returnAtOnce = false;
  worker.stopFromInside = true;
  worker.start();
  while (worker.isRunning()) {
    std::this_thread::yield();
  }
  EXPECT_EQ(4, worker.runs);

  worker.stopFromInside = false;
  worker.start();
  EXPECT_TRUE(worker.isRunning());
  EXPECT_EQ(1, worker.mostActive);
}

TEST(ThreadTest, DestructorsStopRunningWorkers) {
  auto worker = std::make_unique<CountingWorker>();
  worker->start();
  waitUntil(worker->entered);
  worker.reset(); // the derived destructor stops it

  std::atomic<bool> entered{false};
  {
    BareWorker bare;
    bare.entered = &entered;
    bare.start();
    waitUntil(entered);
  } // the base destructor stops and joins it
  SUCCEED();
}

TEST(ThreadTest, ConcurrentStartsAndStopsKeepOneWorker) {
  CountingWorker worker;
  std::vector<std::thread> callers;
  for (int t = 0; t < 4; ++t) {
    callers.emplace_back([&worker, t] {
      for (int i = 0; i < 200; ++i) {
        if ((i + t) % 2 == 0) {
          worker.start();
        } else {
          worker.stop();
        }
        worker.isRunning();
      }
    });
  }
  for (std::thread& caller : callers) {
    caller.join();
  }
  worker.stop();
  EXPECT_FALSE(worker.isRunning());
  EXPECT_EQ(1, worker.mostActive);
  EXPECT_GE(worker.runs, 1);
}
