// A run holding the shared lock of the chart or of a parallel makes chart edits wait until it lets
// go; edits elsewhere go on.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "SfcChartFixture.h"

namespace sfctest {
namespace {

using namespace morlin::sfc;

/// A thread standing in for the chart interpreter: holds a shared lock of a program until told.
class Holder {
public:
  explicit Holder(morlin::model::Program& program)
      : _thread([this, &program] {
          morlin::model::Program::ScopedLock lock;
          program.getSharedLock(lock, 1);
          std::unique_lock<std::mutex> guard(_mutex);
          _held = true;
          _changed.notify_all();
          _changed.wait_for(guard, std::chrono::seconds(30), [this] { return _release; });
        }) {
    std::unique_lock<std::mutex> guard(_mutex);
    _changed.wait_for(guard, std::chrono::seconds(30), [this] { return _held; });
  }
  ~Holder() {
    release();
    _thread.join();
  }
  void release() {
    std::lock_guard<std::mutex> guard(_mutex);
    _release = true;
    _changed.notify_all();
  }
  bool held() {
    std::lock_guard<std::mutex> guard(_mutex);
    return _held;
  }

private:
  std::mutex _mutex;
  std::condition_variable _changed;
  bool _held = false;
  bool _release = false;
  std::thread _thread;
};

class ModelLockTest : public SfcChartFixture {
protected:
  /// Runs the edit on its own thread while `program` is held; checks that it did not finish
  /// before the holder let go and that it finishes afterwards.
  template <typename Edit> void expectEditWaits(morlin::model::Program& program, Edit edit) {
    std::atomic<bool> done(false);
    std::future<void> editing;
    {
      Holder holder(program);
      ASSERT_TRUE(holder.held());
      editing = std::async(std::launch::async, [&] {
        edit();
        done = true;
      });
      // Gives a wrong edit the chance to get through; a right one waits however long this takes.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      EXPECT_FALSE(done.load());
    }
    ASSERT_EQ(std::future_status::ready, editing.wait_for(std::chrono::seconds(30)));
    editing.get();
    EXPECT_TRUE(done.load());
  }
};

TEST_F(ModelLockTest, EditInsideAParallelWaitsForItsRun) {
  build("Init T(a) P[S1 T(b)|S2 T(c)] T(d)");
  const SFCParallelPtr parallel = as<SFCParallel>("P");
  const SFCTransitionPtr added = SFCTransition::create(chart);
  expectEditWaits(*parallel, [&] { item("S1")->insertAfter(added); });
  EXPECT_EQ("Init T(a) P[S1 T(false) T(b)|S2 T(c)] T(d)", describe(*chart));
}

TEST_F(ModelLockTest, TopLevelEditWaitsForTheChartsRun) {
  build("Init T(a) Run T(b)");
  expectEditWaits(*chart, [&] { chart->removeItem(item("T(a)")); });
  expectEditWaits(*chart, [&] { chart->setProtection(1); });
  EXPECT_EQ("Init Run T(b)", describe(*chart));
}

TEST_F(ModelLockTest, EditOfAStepsDiagramWaitsForTheChartsRun) {
  build("Init T(a) Run@P T(b)");
  expectEditWaits(*chart, [&] { program->setName(util::XmlString("Renamed")); });
}

} // namespace
} // namespace sfctest
