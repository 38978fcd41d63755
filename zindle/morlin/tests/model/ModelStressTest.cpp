// Concurrency of the model core, meant to run under ThreadSanitizer: notifications of variables
// that observers answer by touching other variables, and program locks taken from two threads.
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#endif

#include "ModelTestSupport.h"
#include "morlin/model/Program.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/Variable.h"

namespace {

using namespace morlin::model;
using namespace morlin::observer;
using tyk::core::variant::Variant;

const int Rounds = 2000;
// Under valgrind every thread runs many times slower and one at a time; a quarter of the rounds
// still overlaps the three lockers thousands of times.
int lockRounds() { return RUNNING_ON_VALGRIND ? 5000 : 20000; }

/// Ends the process when the watched threads stop making progress for a while (10 s, 60 s under
/// valgrind), so that a deadlock fails the test within seconds instead of hanging until the CTest
/// timeout. It polls instead of waiting on a condition variable with a time-out: helgrind cannot
/// follow pthread_cond_clockwait and reports it.
class Watchdog {
public:
  Watchdog() : _thread([this] { watch(); }) {}
  ~Watchdog() {
    _stopped.store(true);
    _thread.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  /// Called by the watched threads after each round.
  void progress() { _rounds.fetch_add(1, std::memory_order_relaxed); }

private:
  void watch() {
    const std::chrono::seconds patience(RUNNING_ON_VALGRIND ? 60 : 10);
    long seen = -1;
    auto lastChange = std::chrono::steady_clock::now();
    while (!_stopped.load()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const long now = _rounds.load(std::memory_order_relaxed);
      if (now != seen) {
        seen = now;
        lastChange = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - lastChange > patience) {
        std::fprintf(stderr, "Watchdog: no progress for %lld s after %ld rounds, deadlock\n",
                     static_cast<long long>(patience.count()), now);
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
      }
    }
  }

  std::atomic<long> _rounds{0};
  std::atomic<bool> _stopped{false};
  std::thread _thread;
};

/// Answers a notification of one variable by reading the other, as an editor view does.
class CrossReader : public Observer {
public:
  void on_notify(const DataRole& role, const Observable* source, const Variant&) override {
    const VariablePtr other = source == first.get() ? second : first;
    other->read();
    other->getProperty("debug");
    if (role == VALUE_WRITTEN) {
      ++written;
    }
  }
  VariablePtr first;
  VariablePtr second;
  std::atomic<int> written{0};
};

TEST(ModelStress, VariablesNotifyOutsideTheirLocks) {
  modeltest::loadCatalogue("catalogue/values.xml");
  const TypePtr floatType = TypeRegistry::singleton().getType(util::XmlString("float"));
  const VariableTypePtr description = VariableType::create(floatType, "x");
  description->addInitialValue(floatType, "0");

  Observable parent;
  CrossReader reader;
  parent.registerObserver(&reader);
  reader.first = Variable::create(description, floatType, VariableType::READ_WRITE);
  reader.second = Variable::create(description, floatType, VariableType::READ_WRITE);
  parent.addChildObservable(reader.first.get());
  parent.addChildObservable(reader.second.get());

  Watchdog watchdog;
  auto work = [&watchdog](const VariablePtr& mine) {
    for (int i = 0; i < Rounds; ++i) {
      mine->write(Variant(static_cast<float>(i)));
      mine->setAccessMode(i % 2 ? VariableType::READ_ONLY : VariableType::READ_WRITE);
      mine->setProperty("debug", Variant(i % 3 == 0));
      watchdog.progress();
    }
  };
  std::thread one(work, reader.first);
  std::thread two(work, reader.second);
  one.join();
  two.join();

  EXPECT_EQ(2 * Rounds, reader.written.load());
  EXPECT_FLOAT_EQ(Rounds - 1, reader.first->read().toFloat());
  parent.removeChildObservable(reader.first.get());
  parent.removeChildObservable(reader.second.get());
}

TEST(ModelStress, LocksTakenInAddressOrderNeverDeadlock) {
  Program left(nullptr, 1);
  Program right(nullptr, 1);
  Program one(nullptr, 1);
  Program two(nullptr, 1);
  one.addParentProgram(&left);
  one.addParentProgram(&right);
  two.addParentProgram(&right);
  two.addParentProgram(&left);
  Program unit(&one, 1);

  const int rounds = lockRounds();
  int guarded = 0;
  std::atomic<int> ready{0};
  Watchdog watchdog;
  // Starts the three threads together, so that their locking overlaps from the first round.
  auto start = [&] {
    ++ready;
    while (ready.load() < 3) {
      std::this_thread::yield();
    }
  };
  auto edit = [&](Program& program) {
    start();
    for (int i = 0; i < rounds; ++i) {
      program.beginUpdate();
      ++guarded;
      program.endUpdate(i % 2 == 0);
      watchdog.progress();
    }
  };
  auto step = [&](Program& program) {
    start();
    for (int i = 0; i < rounds; ++i) {
      {
        Program::ScopedLock lock;
        program.getSharedLock(lock, 1);
        ++guarded;
      }
      watchdog.progress();
    }
  };
  std::thread a([&] { edit(one); });
  std::thread b([&] { step(two); });
  std::thread c([&] { step(unit); });
  a.join();
  b.join();
  c.join();
  EXPECT_EQ(3 * rounds, guarded);
}

// The execution thread's locks against an editing thread, as a run takes them: each step holds the
// diagram's shared lock and each firing its unit's shared lock under it (the firing lock, nested
// too), a firing outside a step
// locks the unit with its diagram, and edits of the diagram or of the unit alone change two plain
// fields one after the other. A firing never sees half an edit, and under ThreadSanitizer every
// read of the fields is ordered after the last edit by the locks alone.
TEST(ModelStress, AFiringNeverSeesHalfAnEditOfItsDiagramOrUnit) {
  Program diagram(nullptr, 1);
  Program unit(&diagram, 1);
  struct Edited {
    int first = 0;
    int second = 0;
  } edited;
  // Under valgrind the threads take turns: a few hundred rounds still interleave them thoroughly.
  const int rounds = RUNNING_ON_VALGRIND ? 200 : lockRounds() / 4;
  std::atomic<int> halfSeen{0};
  std::atomic<int> firings{0};
  std::atomic<bool> editing{true};
  Watchdog watchdog;
  const auto check = [&] {
    if (edited.first != edited.second) {
      ++halfSeen;
    }
    ++firings;
  };
  std::thread editor([&] {
    // The edits begin once the execution thread fires: under valgrind's turns the editor could
    // otherwise finish every round before the other thread ran at all.
    while (firings.load() == 0) {
      std::this_thread::yield();
    }
    for (int i = 1; i <= rounds; ++i) {
      if (i % 2 == 0) {
        diagram.beginUpdate();
        edited.first = i;
        std::this_thread::yield();
        edited.second = i;
        diagram.endUpdate(false);
      } else {
        Program::ScopedLock lock;
        unit.getExclusiveLock(lock);
        edited.first = i;
        std::this_thread::yield();
        edited.second = i;
      }
      watchdog.progress();
    }
    editing = false;
  });
  std::thread execution([&] {
    while (editing) {
      diagram.letWaitingLockersIn();
      {
        Program::ScopedLock step;
        diagram.getSharedLock(step, 1);
        const auto thread = static_cast<std::uint64_t>(pthread_self());
        for (int firing = 0; firing < 4; ++firing) {
          Program::FiringLock lock(unit, &diagram, thread);
          check();
          // A firing that locks its unit again, as a unit step that edits its unit does.
          Program::FiringLock again(unit, &diagram, thread);
          check();
        }
      }
      Program::ScopedLock alone;
      unit.getSharedLock(alone, 1);
      check();
      watchdog.progress();
    }
  });
  editor.join();
  execution.join();
  EXPECT_EQ(0, halfSeen.load());
  EXPECT_GT(firings.load(), 0);
  EXPECT_EQ(rounds, edited.second);
}

} // namespace
