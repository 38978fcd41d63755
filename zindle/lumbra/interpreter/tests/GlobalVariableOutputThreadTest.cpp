// The output thread: no output with an interval of 0, a report of the values written since the
// last one while a run exists, only waiting while none exists, and a stop that does not wait out
// the interval.
#include <atomic>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "GlobalsFixture.h"
#include "lumbra/interpreter/ConsoleLock.h"
#include "lumbra/interpreter/GlobalVariableOutputThread.h"

namespace {

using lumbra::interpreter::ConsoleLock;
using lumbra::interpreter::GlobalVariableOutputThread;
using morlin::sim::session::ExecutionSessionPtr;
using tyk::core::variant::Variant;

// Connects the worker to a test through three shared members: the worker writes to `out` under the
// console lock, and the two atomics let a test count the worker's requests and withhold the run
// while the worker is active. The members outlive the worker because each test keeps its thread
// object as a local.
class GlobalVariableOutputThreadTest : public interpretertest::GlobalsFixture {
protected:
  /// A session source that counts its calls and gives the run's session tree once `offered`.
  GlobalVariableOutputThread::SessionSource source() {
    // The call is counted before `offered` is looked at, so `calls` also rises while no run is
    // given out.
    return [this]() -> ExecutionSessionPtr {
      ++calls;
      return offered ? session : ExecutionSessionPtr();
    };
  }
  /// What the worker has written so far (it writes under the console lock).
  std::string written() {
    // The lock is held until the returned copy is made, so the stream is not read in the middle of
    // a locked write.
    ConsoleLock lock;
    return out.str();
  }
  // Searches the whole output so far. Callers include the trailing newline in `line`, so a
  // half-written line does not match.
  bool eventuallyWritten(const std::string& line) {
    return interpretertest::eventually([&] { return written().find(line) != std::string::npos; });
  }

  std::ostringstream out;
  std::atomic<int> calls{0};
  std::atomic<bool> offered{true};
};

TEST_F(GlobalVariableOutputThreadTest, AnIntervalOfZeroOrLessPrintsNothing) {
  const auto speed = addGlobal("speed");
  startRun();
  write(speed, Variant::fromFloat(1.0f));
  for (int interval : {0, -100}) {
    GlobalVariableOutputThread thread(project, source(), interval, out);
    thread.start();
    // The worker has to finish by itself here, since `stop` is called only afterwards.
    EXPECT_TRUE(interpretertest::eventually([&] { return !thread.isRunning(); })) << interval;
    thread.stop();
  }
  EXPECT_EQ(0, calls.load()) << "the run is never even looked at";
  EXPECT_EQ("", written());
}

TEST_F(GlobalVariableOutputThreadTest, ReportsTheNewestValuesWrittenSinceTheLastReport) {
  const auto speed = addGlobal("speed");
  addGlobal("idle");
  startRun();
  GlobalVariableOutputThread thread(project, source(), 5, out);
  write(speed, Variant::fromFloat(1.5f));
  thread.start();
  EXPECT_TRUE(eventuallyWritten("## speed;;" + Variant::fromFloat(1.5f).toString() + " ##\n"));
  // Written only after 1.5 was seen in the output; an earlier write could replace that value
  // before any report showed it.
  write(speed, Variant::fromFloat(2.5f));
  EXPECT_TRUE(eventuallyWritten("## speed;;" + Variant::fromFloat(2.5f).toString() + " ##\n"));
  thread.stop();
  EXPECT_FALSE(thread.isRunning());

  const std::string text = written();
  EXPECT_EQ(std::string::npos, text.find("idle")) << "a variable never written is never printed";
  // Equal first and last positions mean one occurrence, although the worker kept reporting every 5
  // ms.
  EXPECT_EQ(text.find("1.5"), text.rfind("1.5")) << "a value is reported once:\n" << text;
}

TEST_F(GlobalVariableOutputThreadTest, WithoutARunTheWorkerOnlyWaits) {
  const auto speed = addGlobal("speed");
  startRun();
  write(speed, Variant::fromFloat(3.0f));
  // Cleared before the thread starts, so even its first request gets an empty pointer.
  offered = false;
  GlobalVariableOutputThread thread(project, source(), 1, out);
  thread.start();
  // Three requests show that the worker keeps asking after an empty answer instead of ending.
  EXPECT_TRUE(interpretertest::eventually([&] { return calls >= 3; }));
  EXPECT_EQ("", written());

  // The value was written before the worker could see the run, and it must still be reported once
  // the run is offered.
  offered = true;
  EXPECT_TRUE(eventuallyWritten("## speed;;" + Variant::fromFloat(3.0f).toString() + " ##\n"));
}

TEST_F(GlobalVariableOutputThreadTest, StopDoesNotWaitOutTheInterval) {
  startRun();
  // Were the wait not cut short, this test would outlast its CTest time limit.
  GlobalVariableOutputThread thread(project, source(), 3600 * 1000, out);
  // The second round starts the same object again after its stop.
  for (int round = 1; round <= 2; ++round) {
    thread.start();
    EXPECT_TRUE(interpretertest::eventually([&] { return calls >= round; }))
        << "the first report comes at once";
    thread.stop();
    EXPECT_FALSE(thread.isRunning());
  }
}

TEST_F(GlobalVariableOutputThreadTest, StoppingReportsWhatTheRunWroteSinceTheLastReport) {
  const auto speed = addGlobal("speed");
  startRun();
  GlobalVariableOutputThread thread(project, source(), 3600 * 1000, out);
  thread.start();
  // The next regular report is an hour away, so the value written below cannot depend on it. The
  // exact comparison at the end also rules out a second line for the same value.
  ASSERT_TRUE(interpretertest::eventually([&] { return calls >= 1; }));
  write(speed, Variant::fromFloat(100.0f));
  thread.stop();
  EXPECT_EQ("## speed;;" + Variant::fromFloat(100.0f).toString() + " ##\n", written())
      << "the run's final value";
}

TEST_F(GlobalVariableOutputThreadTest, ReportsWhileTheRunWritesAndOthersLogStayWholeAndInOrder) {
  const int variables = 20, steps = 2000;
  std::vector<morlin::model::GlobalVariablePtr> globals;
  for (int v = 0; v < variables; ++v) {
    globals.push_back(addGlobal("g" + std::to_string(v), "int32"));
  }
  startRun();
  GlobalVariableOutputThread thread(project, source(), 1, out);
  thread.start();
  std::thread run([&] {
    for (int step = 1; step <= steps; ++step) {
      for (const auto& global : globals) {
        // Every variable takes the values 1 to 2000 in rising order, which lets the checks below
        // recognise a stale or repeated report by its number alone.
        session->write(global, Variant(std::int32_t(step)));
      }
      if (step % 100 == 0) {
        std::this_thread::yield();
      }
    }
  });
  std::thread log([&] {
    for (int i = 0; i < 200; ++i) {
      ConsoleLock::write(out, "Note: log line " + std::to_string(i) + "\n");
      std::this_thread::yield();
    }
  });
  run.join();
  log.join();
  // This is "## g19;;2000 ##", the value the run writes last of all.
  const std::string last = "## g" + std::to_string(variables - 1) + ";;" + std::to_string(steps) + " ##\n";
  EXPECT_TRUE(eventuallyWritten(last)) << "the newest values are reported in the end";
  thread.stop();

  // Read only after `stop`, so the text includes whatever the worker wrote while ending.
  std::istringstream in(written());
  std::vector<int> previous(variables, 0);
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, 6, "Note: ") == 0) {
      continue;
    }
    int v = -1, value = -1;
    char tail[4] = {};
    // For "## g7;;42 ##" this gives v = 7, value = 42 and tail "##". A line broken up by another
    // writer would fail to match. `%3s` fills at most three characters and the terminator of
    // `tail`.
    ASSERT_EQ(3, std::sscanf(line.c_str(), "## g%d;;%d %3s", &v, &value, tail)) << line;
    EXPECT_STREQ("##", tail) << line;
    ASSERT_TRUE(v >= 0 && v < variables) << line;
    // Steps may be skipped between reports, such as 40 followed by 57, but a repeated or older
    // value fails. Starting from 0 lets the first step, 1, pass.
    EXPECT_LT(previous[v], value) << "each report holds a newer value than the one before: " << line;
    previous[v] = value;
  }
  // Intermediate values may be missing from the output, but the final one may not, for any
  // variable.
  for (int v = 0; v < variables; ++v) {
    EXPECT_EQ(steps, previous[v]) << v;
  }
}

} // namespace
