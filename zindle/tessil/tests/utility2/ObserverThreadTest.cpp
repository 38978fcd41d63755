// Observers under several threads: relays between a parent and a child in
// opposite directions, registrations changing while notifications run, and
// concurrent tree building. A deadlock shows as a test that does not end.
#include "ObserverTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace utility2;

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

} // namespace
