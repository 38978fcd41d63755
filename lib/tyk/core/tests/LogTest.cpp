/*
 * Checks a log that collects streamed pieces as open text per thread and hands the finished line
 * to a receiver when the character '\n' arrives. The fixture's receiver stores the lines under its
 * own mutex. OpenLog exposes the log's mutex and its map of open texts, so the tests can also
 * check what remains between messages.
 */
#include <pthread.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tyk/core/Log.h"

using tyk::core::Log;

namespace {

/// Reaches the protected state that derived logs build on.
class OpenLog : public Log {
public:
  boost::recursive_mutex& mutex() { return _mutex; }
  std::map<ThreadId, std::string>& texts() { return _texts; }
};

class LogTest : public ::testing::Test {
protected:
  LogTest() {
    log.setReceiver([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(linesMutex);
      lines.push_back(line);
    });
  }

  OpenLog log;
  std::mutex linesMutex;
  std::vector<std::string> lines;
};

TEST_F(LogTest, NewlineDeliversTheLine) {
  // Streams as a prefix with file and line inside the message, giving "at Engine.cpp:42: ".
  Log::LogMessageAtType at("Engine.cpp", 42);
  log << "count " << 3 << ' ' << -4L << ' ' << 5u << ' ' << 6UL << ' ' << 2.5 << ' ' << std::string("ok")
      << ' ' << at << "done" << '\n';
  log << '\n';
  // Only the single character '\n' ends a message; a newline inside a string is ordinary text. The
  // bare '\n' before this delivers an empty line.
  log << "two\nlines stay one" << '\n';
  const std::vector<std::string> expected = {"count 3 -4 5 6 2.5 ok at Engine.cpp:42: done", "",
                                             "two\nlines stay one"};
  EXPECT_EQ(expected, lines);
  // Delivery removes the thread's entry instead of leaving an empty string behind.
  EXPECT_TRUE(log.texts().empty());
}

TEST_F(LogTest, OpenTextIsKeptPerPthread) {
  log << "partial";
  ASSERT_EQ(1u, log.texts().count(static_cast<Log::ThreadId>(pthread_self())));
  EXPECT_EQ("partial", log.texts()[static_cast<Log::ThreadId>(pthread_self())]);
  EXPECT_EQ(static_cast<Log::ThreadId>(pthread_self()), Log::currentThreadId());

  // What a derived log does when it ends a message itself.
  log.texts().erase(Log::currentThreadId());
  // The erased "partial" must not return: the next piece starts a new entry, so only "fresh" is
  // delivered.
  log << "fresh" << '\n';
  EXPECT_EQ(std::vector<std::string>{"fresh"}, lines);
}

TEST_F(LogTest, TheRecursiveMutexIsTheFirstMember) {
  // Holds only while the mutex sits at offset 0 of the log; adding a member or a virtual base
  // ahead of it would break this.
  EXPECT_EQ(static_cast<void*>(&log), static_cast<void*>(&log.mutex()));
  // This thread already owns the mutex when it logs, so a non-recursive one would block here
  // forever.
  boost::recursive_mutex::scoped_lock outer(log.mutex());
  log << "under the lock" << '\n'; // re-entered by the writing thread
  EXPECT_EQ(std::vector<std::string>{"under the lock"}, lines);
}

TEST_F(LogTest, ThreadsWritingInterleavedPiecesKeepTheirOwnLines) {
  std::atomic<int> turn{0};
  auto writer = [this, &turn](int me, const char* name) {
    for (int piece = 0; piece < 3; ++piece) {
      // Even turns belong to a and odd turns to b, which forces the order a0 b0 a1 b1 a2 b2. Text
      // shared between threads would therefore come out mixed every time, not just by chance.
      while (turn % 2 != me) {
        std::this_thread::yield();
      }
      log << name << piece;
      ++turn;
    }
    log << '\n';
  };
  std::thread a(writer, 0, "a");
  std::thread b(writer, 1, "b");
  a.join();
  b.join();
  // The final newlines are written outside the turns, so either line may be delivered first.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ((std::vector<std::string>{"a0a1a2", "b0b1b2"}), lines);
}

TEST_F(LogTest, AThrowingReceiverNeverThrowsIntoTheCodeThatLogsAndIsReportedOnce) {
  int calls = 0;
  log.setReceiver([&calls](const std::string& line) {
    ++calls;
    // The third call throws an int, which a handler for std::exception alone would let through.
    if (calls == 3) {
      throw 7;
    }
    throw std::runtime_error(line);
  });
  testing::internal::CaptureStderr();
  log << "boom";
  EXPECT_NO_THROW(log << '\n');
  EXPECT_NO_THROW(log << "again" << 1 << '\n');
  EXPECT_NO_THROW(log << 2.5 << '\n');
  const std::string reported = testing::internal::GetCapturedStderr();
  EXPECT_EQ(3, calls);
  EXPECT_NE(std::string::npos, reported.find("boom")) << reported;
  EXPECT_EQ(reported.find('\n'), reported.rfind('\n')) << "one report: " << reported;
  EXPECT_TRUE(log.texts().empty());
  // The mutex is recursive, so a lock left held by the throwing calls would go unnoticed on this
  // thread. A second thread would hang on it.
  std::thread other([this] {
    log.setReceiver(Log::Receiver());
    log << "from another thread" << '\n';
  });
  other.join();
}

TEST_F(LogTest, DoneDropsTheReceiver) {
  log.init();
  log << "before" << '\n';
  log.done();
  log << "after" << '\n';
  EXPECT_EQ(std::vector<std::string>{"before"}, lines);
  EXPECT_EQ(&Log::singleton(), &Log::singleton());
}

} // namespace
