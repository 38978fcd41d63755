// Renaming global variables against running chart steps, and value relays from another thread
// while the project's variables change; meant to run under ThreadSanitizer as well.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include "LockTestSupport.h"
#include "ModelTestSupport.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/Program.h"
#include "morlin/model/Project.h"

namespace {

using namespace morlin::model;
using namespace morlin::observer;
using tyk::core::variant::Variant;

class GlobalVariableStressTest : public modeltest::ValuesCatalogueTest {
protected:
  void SetUp() override {
    modeltest::ValuesCatalogueTest::SetUp();
    project = Project::create();
    chart = boost::make_shared<Program>(nullptr, 4);
    project->setProgramRef(chart);
    speed = GlobalVariable::create(floatType, VariableType::READ_WRITE, "speed", project.get());
    ASSERT_TRUE(project->addGlobalVariable(speed));
  }

  ProjectPtr project;
  boost::shared_ptr<Program> chart;
  GlobalVariablePtr speed;
};

TEST_F(GlobalVariableStressTest, ARenameWaitsForARunningChartStep) {
  Program::ScopedLock step;
  chart->getSharedLock(step, 1);
  std::unique_ptr<Program::ScopedLock> held(new Program::ScopedLock(std::move(step)));
  EXPECT_TRUE(
      modeltest::waitsForRelease([this] { speed->setVarName("velocity"); }, [&held] { held.reset(); }));
  EXPECT_EQ(speed, project->globalVariableByName("velocity"));
}

/// While the rename is announced, a chart step that starts on another thread waits.
class StepDuringRename : public Observer {
public:
  explicit StepDuringRename(Program& chart) : _chart(chart) {}
  ~StepDuringRename() override {
    if (_step.joinable()) {
      _step.join();
    }
  }

  void on_notify(const DataRole&, const Observable*, const Variant&) override {
    _step = std::thread([this] {
      Program::ScopedLock lock;
      _chart.getSharedLock(lock, 1);
      stepAt = ++_sequence;
    });
    // Time for a step that the rename fails to exclude to get through.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    announcedAt = ++_sequence;
  }

  void join() { _step.join(); }

  int stepAt = 0;
  int announcedAt = 0;

private:
  Program& _chart;
  std::atomic<int> _sequence{0};
  std::thread _step;
};

TEST_F(GlobalVariableStressTest, NoChartStepRunsWhileARenameIsAnnounced) {
  StepDuringRename observer(*chart);
  project->registerObserver(GLOBAL_VARIABLE_RENAMED, &observer);
  speed->setVarName("velocity");
  observer.join();
  EXPECT_GT(observer.stepAt, observer.announcedAt);
}

/// Counts relayed value changes; checks that each names a variable of the project.
class RelayCounter : public Observer {
public:
  void on_notify(const DataRole& role, const Observable*, const Variant& value) override {
    if (role == VALUE_CHANGED && value.get<GlobalVariablePtr>()) {
      ++relayed;
    }
  }
  std::atomic<int> relayed{0};
};

TEST_F(GlobalVariableStressTest, ValuesChangeWhileTheEditorEditsVariables) {
  const int Writes = 5000;
  RelayCounter counter;
  project->registerObserver(VALUE_CHANGED, &counter);
  std::thread execution([this, Writes] {
    for (int i = 0; i < Writes; ++i) {
      speed->write(Variant(static_cast<float>(i)));
    }
  });
  for (int i = 0; i < 200; ++i) {
    const std::string name = "extra" + std::to_string(i % 7);
    if (!project->removeGlobalVariable(name)) {
      project->addGlobalVariable(name, int16);
    }
    EXPECT_TRUE(project->globalVariableByName("speed"));
  }
  execution.join();
  // The first write may equal the starting value's text but never its stamp: every write changes.
  EXPECT_EQ(Writes, counter.relayed.load());
}

} // namespace
