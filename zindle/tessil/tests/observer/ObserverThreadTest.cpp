// Observers under several threads: relays between a parent and a child in
// opposite directions, registrations changing while notifications run, and
// concurrent tree building. A deadlock shows as a test that does not end.
#include "ObserverTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace tessiltest;

namespace {

/// Counts calls per role; safe to call from any thread.
class Counter : public TestObserver {
public:
  void on_notify(const Role& role, const TestObservable*, const Variant&) override {
    if (role == Role50) {
      ++relayedUp;
    } else if (role == Role52) {
      ++relayedDown;
    } else {
      ++other;
    }
  }
  std::atomic<int> relayedUp{0};
  std::atomic<int> relayedDown{0};
  std::atomic<int> other{0};
};

/// Passes a notification on to another observable under another role.
class Relay : public TestObserver {
public:
  Relay(TestObservable& to, Role as) : _to(to), _as(as) {}
  void on_notify(const Role&, const TestObservable* source, const Variant& value) override {
    _to.notify(_as, source, value);
  }

private:
  TestObservable& _to;
  Role _as;
};

TEST(ObserverThreadTest, RelaysThroughACommonParentInOppositeDirectionsDoNotDeadlock) {
  constexpr int Rounds = 20000;
  TestObservable project, variable;
  project.addChildObservable(&variable);
  Counter sink;
  Relay up(project, Role50), down(variable, Role52);
  // The engine relays role 49 from the variable up to the project; a poll
  // relays role 51 from the project down to the variable.
  variable.registerObserver(Role49, &up);
  project.registerObserver(Role51, &down);
  project.registerObserver(Role50, &sink);
  project.registerObserver(Role52, &sink);

  std::atomic<int> ready{0};
  auto startTogether = [&ready] {
    ++ready;
    while (ready.load() < 2) {
    }
  };
  std::thread engine([&] {
    startTogether();
    for (int i = 0; i < Rounds; ++i) {
      variable.notify(Role49, &variable, Variant::fromInt(i));
    }
  });
  std::thread poll([&] {
    startTogether();
    for (int i = 0; i < Rounds; ++i) {
      project.notify(Role51, &project, Variant::fromInt(i));
    }
  });
  engine.join();
  poll.join();

  EXPECT_EQ(Rounds, sink.relayedUp.load());
  EXPECT_EQ(Rounds, sink.relayedDown.load());
  EXPECT_EQ(0, sink.other.load());
}

TEST(ObserverThreadTest, RegistrationsChangingWhileOtherThreadsNotify) {
  constexpr int Notifiers = 4;
  constexpr int Rounds = 1000;
  TestObservable parent, child;
  parent.addChildObservable(&child);
  Counter steady;
  parent.registerObserver(&steady);
  parent.registerObserver(Role3, &steady);
  // Outlive every thread: destroying an observer that others may still call is not allowed.
  Counter transients[4];

  std::atomic<bool> done{false};
  int grandchildren = 0;
  std::thread churn([&] {
    for (int k = 0; !done.load(); ++k) {
      Counter& transient = transients[k % 4];
      parent.registerObserver(Role3, &transient);
      child.registerObserver(&transient);
      parent.deregisterObserver(Role3, &transient);
      child.deregisterObserver(&transient);
      TestObservable grandchild;
      child.addChildObservable(&grandchild);
      grandchild.notify(Role1, &grandchild, Variant());
      ++grandchildren;
    }
  });
  std::vector<std::thread> notifiers;
  for (int t = 0; t < Notifiers; ++t) {
    notifiers.emplace_back([&, t] {
      for (int i = 0; i < Rounds; ++i) {
        TestObservable& speaker = (t % 2 == 0) ? parent : child;
        speaker.notify(Role3, &speaker, Variant::fromInt(i));
      }
    });
  }
  for (auto& n : notifiers) {
    n.join();
  }
  done = true;
  churn.join();

  // A role call and an all-role call per notification, and one call from
  // each grandchild, which inherited the all-role registration.
  EXPECT_EQ(2 * Notifiers * Rounds + grandchildren, steady.other.load());
}

// An observable makes its registration state at its first registration; threads that register on
// a fresh observable at the same moment, while another notifies it, must all end up registered in
// the one state that wins.
TEST(ObserverThreadTest, FirstRegistrationsFromSeveralThreadsAtOnceAllHold) {
  constexpr int Threads = 4;
  for (int round = 0; round < 200; ++round) {
    TestObservable observable;
    Counter counters[Threads];
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
      threads.emplace_back([&, t] {
        ++ready;
        while (ready.load() < Threads + 1) {
        }
        observable.registerObserver(Role3, &counters[t]);
      });
    }
    std::thread notifier([&] {
      ++ready;
      while (ready.load() < Threads + 1) {
      }
      observable.notify(Role1, &observable, Variant());
    });
    for (auto& thread : threads) {
      thread.join();
    }
    notifier.join();
    observable.notify(Role3, &observable, Variant());
    for (const Counter& counter : counters) {
      ASSERT_EQ(1, counter.other.load()) << "round " << round;
    }
  }
}

TEST(ObserverThreadTest, ChildrenAddedConcurrentlyAllReceiveTheParentsObservers) {
  constexpr int Threads = 4;
  constexpr int ChildrenPerThread = 50;
  TestObservable parent;
  Counter early, late;
  parent.registerObserver(Role7, &early);

  std::vector<std::unique_ptr<TestObservable>> children(Threads * ChildrenPerThread);
  for (auto& c : children) {
    c.reset(new TestObservable);
  }
  std::vector<std::thread> threads;
  for (int t = 0; t < Threads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < ChildrenPerThread; ++i) {
        TestObservable& child = *children[t * ChildrenPerThread + i];
        if (i % 2 == 0) {
          parent.addChildObservable(&child);
        } else {
          child.addAsChildObservable(&parent);
        }
      }
    });
  }
  std::thread registrar([&] { parent.registerObserver(&late); });
  for (auto& t : threads) {
    t.join();
  }
  registrar.join();

  for (auto& c : children) {
    c->notify(Role7, c.get(), Variant());
  }
  EXPECT_EQ(Threads * ChildrenPerThread, early.other.load());
  EXPECT_EQ(Threads * ChildrenPerThread, late.other.load());
}

/// Notes a call that arrives after the test declared the observer retired.
class Retiring : public TestObserver {
public:
  explicit Retiring(std::atomic<int>& lateCalls) : _lateCalls(lateCalls) {}
  void on_notify(const Role&, const TestObservable*, const Variant& value) override {
    if (retired.load()) {
      ++_lateCalls;
    }
    // A little work, so that a deregistration returning too early is seen
    // here as well as by a sanitizer.
    for (int i = 0; i < 200; ++i) {
      work.fetch_add(value.toInt(), std::memory_order_relaxed);
    }
    if (retired.load()) {
      ++_lateCalls;
    }
  }
  std::atomic<bool> retired{false};
  std::atomic<int> work{0};

private:
  std::atomic<int>& _lateCalls;
};

/// How the churning thread ends an observer's registrations before deleting it.
enum class Teardown { Deregister, DeregisterRole, RemoveChild, DeregisterFromEach };

class ObserverTeardownTest : public ::testing::TestWithParam<Teardown> {};

// One thread notifies without pause; another registers observers, ends their
// registrations and deletes them at once. Under AddressSanitizer a call that
// outlives its deregistration is a use after free; elsewhere it is counted.
TEST_P(ObserverTeardownTest, NoCallRunsOrStartsAfterTheRegistrationEnded) {
  constexpr int Rounds = 2000;
  TestObservable parent;
  std::atomic<bool> done{false};
  std::atomic<int> lateCalls{0};
  std::atomic<long> notifications{0};
  std::unique_ptr<TestObservable> child(new TestObservable);
  TestObservable* speaker = GetParam() == Teardown::RemoveChild ? child.get() : &parent;

  std::thread notifier([&] {
    while (!done.load()) {
      speaker->notify(Role3, speaker, Variant::fromInt(1));
      ++notifications;
    }
  });
  // Churn only once notifications run (bounded: the notifier starts within seconds).
  for (int spin = 0; notifications.load() == 0 && spin < 10000; ++spin) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  for (int i = 0; i < Rounds; ++i) {
    std::unique_ptr<Retiring> observer(new Retiring(lateCalls));
    switch (GetParam()) {
    case Teardown::Deregister:
      parent.registerObserver(observer.get());
      std::this_thread::yield();
      parent.deregisterObserver(observer.get());
      break;
    case Teardown::DeregisterRole:
      parent.registerObserver(Role3, observer.get());
      std::this_thread::yield();
      parent.deregisterObserverAllRoles(observer.get());
      break;
    case Teardown::RemoveChild:
      parent.registerObserver(observer.get());
      parent.addChildObservable(child.get());
      std::this_thread::yield();
      parent.removeChildObservable(child.get());
      parent.deregisterObserver(observer.get());
      break;
    case Teardown::DeregisterFromEach:
      child->registerObserver(Role3, observer.get());
      parent.registerObserver(Role3, observer.get());
      std::this_thread::yield();
      TestObservable::deregisterObserverFromEach({child.get(), &parent}, Role3, observer.get());
      break;
    }
    observer->retired = true;
    observer.reset();
  }
  done = true;
  notifier.join();
  EXPECT_EQ(0, lateCalls.load());
  EXPECT_GT(notifications.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, ObserverTeardownTest,
                         ::testing::Values(Teardown::Deregister, Teardown::DeregisterRole,
                                           Teardown::RemoveChild, Teardown::DeregisterFromEach),
                         [](const ::testing::TestParamInfo<Teardown>& info) {
                           switch (info.param) {
                           case Teardown::Deregister:
                             return std::string("Deregister");
                           case Teardown::DeregisterRole:
                             return std::string("DeregisterRole");
                           case Teardown::DeregisterFromEach:
                             return std::string("DeregisterFromEach");
                           default:
                             return std::string("RemoveChild");
                           }
                         });

// Each notification comes from a thread of its own, so that threads start and end (and with them
// their call slots) while another thread ends registrations and deletes observers: a deregistration
// that finds no other thread skips its fence, and a thread that starts right then must not reach
// the deleted observer.
TEST(ObserverThreadTest, ThreadsStartingWhileRegistrationsEndNeverReachAnEndedObserver) {
  constexpr int Rounds = 2000;
  TestObservable speaker;
  std::atomic<bool> done{false};
  std::atomic<int> lateCalls{0};
  std::atomic<long> notifications{0};
  std::thread spawner([&] {
    while (!done.load()) {
      std::thread([&] {
        speaker.notify(Role3, &speaker, Variant::fromInt(1));
        ++notifications;
      }).join();
    }
  });
  for (int spin = 0; notifications.load() == 0 && spin < 10000; ++spin) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  for (int i = 0; i < Rounds; ++i) {
    std::unique_ptr<Retiring> observer(new Retiring(lateCalls));
    speaker.registerObserver(Role3, observer.get());
    std::this_thread::yield();
    speaker.deregisterObserver(Role3, observer.get());
    observer->retired = true;
    observer.reset();
  }
  done = true;
  spawner.join();
  EXPECT_EQ(0, lateCalls.load());
  EXPECT_GT(notifications.load(), 0);
}

/// Blocks inside its call until released; every wait is bounded.
class Blocking : public TestObserver {
public:
  void on_notify(const Role&, const TestObservable*, const Variant&) override {
    std::unique_lock<std::mutex> lock(mutex);
    entered = true;
    changed.notify_all();
    changed.wait_for(lock, std::chrono::seconds(10), [this] { return released; });
    ++calls;
  }
  bool waitEntered() {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), [this] { return entered; });
  }
  void release() {
    std::lock_guard<std::mutex> lock(mutex);
    released = true;
    changed.notify_all();
  }
  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false;
  bool released = false;
  std::atomic<int> calls{0};
};

TEST(ObserverThreadTest, DeregistrationReturnsOnlyAfterTheRunningCallEnded) {
  TestObservable observable;
  Blocking observer;
  observable.registerObserver(Role7, &observer);
  std::thread notifier([&] { observable.notify(Role7, &observable, Variant()); });
  ASSERT_TRUE(observer.waitEntered());

  std::atomic<bool> returned{false};
  std::thread deregistrar([&] {
    observable.deregisterObserver(Role7, &observer);
    returned = true;
  });
  // Not a measure of speed: the deregistration must still be waiting, however long this takes.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(returned.load());
  observer.release();
  deregistrar.join();
  notifier.join();
  EXPECT_TRUE(returned.load());
  EXPECT_EQ(1, observer.calls.load());
}

TEST(ObserverThreadTest, DeregistrationFromEachReturnsOnlyAfterTheRunningCallEnded) {
  TestObservable quiet, busy;
  Blocking observer;
  quiet.registerObserver(Role7, &observer);
  busy.registerObserver(Role7, &observer);
  std::thread notifier([&] { busy.notify(Role7, &busy, Variant()); });
  ASSERT_TRUE(observer.waitEntered());

  std::atomic<bool> returned{false};
  std::thread deregistrar([&] {
    TestObservable::deregisterObserverFromEach({&quiet, &busy}, Role7, &observer);
    returned = true;
  });
  // Not a measure of speed: the deregistration must still be waiting, however long this takes.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(returned.load());
  observer.release();
  deregistrar.join();
  notifier.join();
  EXPECT_TRUE(returned.load());
  EXPECT_EQ(1, observer.calls.load());
}

/// Ends its own registration from inside its call.
class SelfDeregistering : public TestObserver {
public:
  explicit SelfDeregistering(TestObservable& from) : _from(from) {}
  void on_notify(const Role&, const TestObservable*, const Variant&) override {
    ++calls;
    _from.deregisterObserver(this);
  }
  std::atomic<int> calls{0};

private:
  TestObservable& _from;
};

// Both threads may be inside the call when it deregisters itself; each waits
// only for the other, never for itself.
TEST(ObserverThreadTest, ObserverDeregisteringItselfWhileOthersNotifyDoesNotDeadlock) {
  constexpr int Rounds = 200;
  TestObservable observable;
  for (int i = 0; i < Rounds; ++i) {
    std::unique_ptr<SelfDeregistering> observer(new SelfDeregistering(observable));
    observable.registerObserver(observer.get());
    std::thread other([&] { observable.notify(Role1, &observable, Variant()); });
    observable.notify(Role1, &observable, Variant());
    other.join();
    EXPECT_LE(observer->calls.load(), 2);
    EXPECT_GE(observer->calls.load(), 1);
  }
}

/// A one-shot observer on two observables: its first call ends both
/// registrations. Each call first waits (bounded) until the other thread's call
/// has entered too, so that both deregister while the other's call runs.
class OneShotOnTwo : public TestObserver {
public:
  OneShotOnTwo(TestObservable& first, TestObservable& second) : _first(first), _second(second) {}
  void on_notify(const Role&, const TestObservable*, const Variant&) override {
    {
      std::unique_lock<std::mutex> lock(_mutex);
      ++_entered;
      _changed.notify_all();
      _changed.wait_for(lock, std::chrono::seconds(10), [this] { return _entered >= 2; });
    }
    ++calls;
    _first.deregisterObserver(this);
    _second.deregisterObserver(this);
  }
  std::atomic<int> calls{0};

private:
  TestObservable& _first;
  TestObservable& _second;
  std::mutex _mutex;
  std::condition_variable _changed;
  int _entered = 0;
};

// Two threads each notify one of the observables; both calls deregister the
// observer from both while the other call runs. Neither may wait for the other.
TEST(ObserverThreadTest, OneShotObserverOnTwoObservablesNotifiedFromTwoThreadsDoesNotDeadlock) {
  constexpr int Rounds = 200;
  for (int i = 0; i < Rounds; ++i) {
    TestObservable left, right;
    std::unique_ptr<OneShotOnTwo> observer(new OneShotOnTwo(left, right));
    left.registerObserver(observer.get());
    right.registerObserver(observer.get());
    std::thread other([&] { right.notify(Role1, &right, Variant()); });
    left.notify(Role1, &left, Variant());
    other.join();
    ASSERT_EQ(2, observer->calls.load()) << "round " << i;
    // Both registrations are gone: a later notification reaches nobody.
    left.notify(Role1, &left, Variant());
    right.notify(Role1, &right, Variant());
    ASSERT_EQ(2, observer->calls.load()) << "round " << i;
  }
}

} // namespace
