/*
 * Tests how observers are registered on observables, in what order a notification calls them, and
 * how registrations pass from parent to child observables. Recorders write "name:role" to a shared
 * log, and the tests compare its entries after one or more notifications. A notification calls the
 * observers of its role first, then those registered for all roles, then local ones. Registrations
 * end by deregistration, by removal of a child from its parent, or by destruction of the observer,
 * and the tests also make such changes while a notification is running.
 */
#include "FailureText.h"
#include "ObserverTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <thread>

using namespace tessiltest;

namespace {

typedef std::vector<std::string> Calls;

class ObserverTest : public ::testing::Test {
protected:
  // Shared by a test's recorders, so its entries give the order of calls across observers and
  // observables. Tests clear it between phases.
  CallLog log;
  const Variant value = Variant::fromInt(42);
};

TEST_F(ObserverTest, ObserversAreCalledInTheOrderTheyFirstRegistered) {
  std::vector<std::unique_ptr<Recorder>> recorders;
  for (const char* name : {"a", "b", "c", "d"}) {
    recorders.emplace_back(new Recorder(log, name));
  }
  // Against address order, so that a walk in address order shows.
  std::sort(recorders.begin(), recorders.end(),
            [](const auto& x, const auto& y) { return x.get() > y.get(); });
  TestObservable observable;
  Calls expected;
  for (auto& r : recorders) {
    observable.registerObserver(r.get());
    expected.push_back(r->name() + ":1");
  }
  // Registering again neither adds a second call nor moves the observer to the end: the expected
  // list keeps one entry for it, in first place.
  observable.registerObserver(recorders.front().get());

  observable.notify(Role1, &observable, value);

  EXPECT_EQ(expected, log.entries());
}

// Registration sets of more than a few observers are indexed; the calls must keep the order of
// first registration through deregistrations and re-registrations, at every size.
TEST_F(ObserverTest, ManyObserversKeepTheirOrderThroughDeregistrations) {
  std::vector<std::unique_ptr<Recorder>> recorders;
  for (int i = 0; i < 40; ++i) {
    recorders.emplace_back(new Recorder(log, "r" + std::to_string(i)));
  }
  TestObservable observable;
  for (auto& r : recorders) {
    observable.registerObserver(Role3, r.get());
  }
  Calls expected;
  for (std::size_t i = 0; i < recorders.size(); ++i) {
    // Ends 14 of the 40 registrations, at positions 0, 3, 6 up to 39, so gaps appear throughout
    // the order and not just at one end.
    if (i % 3 == 0) {
      observable.deregisterObserver(Role3, recorders[i].get());
    } else {
      expected.push_back(recorders[i]->name() + ":3");
    }
  }
  // A deregistered observer that registers again comes last.
  observable.registerObserver(Role3, recorders[3].get());
  expected.push_back("r3:3");
  observable.notify(Role3, &observable, value);
  EXPECT_EQ(expected, log.entries());

  // Shrunk back to a few: still in order, the destroyed ones gone.
  log.clear();
  // Destroys r4 to r39, some still registered and some already deregistered; both must go without
  // trouble. r0 stays alive but was deregistered above, which leaves r1, r2 and the re-registered
  // r3.
  for (std::size_t i = 4; i < recorders.size(); ++i) {
    recorders[i].reset();
  }
  observable.notify(Role3, &observable, value);
  EXPECT_EQ((Calls{"r1:3", "r2:3", "r3:3"}), log.entries());
}

TEST_F(ObserverTest, RoleObserverIsCalledBeforeAllRoleObserversAndTwiceWhenRegisteredBothWays) {
  TestObservable observable;
  Recorder everything(log, "all"), both(log, "both");
  observable.registerObserver(&everything);
  observable.registerObserver(&both);
  // Registered for the role after both all-role registrations, yet called first: the kind of
  // registration decides before the order of registration does.
  observable.registerObserver(Role7, &both);

  observable.notify(Role7, &observable, value);
  // The first both:7 comes from the role registration, the last from the all-role one. The two are
  // separate and are not merged for the same observer.
  EXPECT_EQ((Calls{"both:7", "all:7", "both:7"}), log.entries());

  log.clear();
  observable.notify(Role3, &observable, value);
  EXPECT_EQ((Calls{"all:3", "both:3"}), log.entries());
}

TEST_F(ObserverTest, NeverRegisteredRoleReachesOnlyAllRoleObservers) {
  TestObservable observable;
  Recorder everything(log, "all"), seven(log, "seven");
  observable.registerObserver(&everything);
  observable.registerObserver(Role7, &seven);

  observable.notify(Role9, &observable, value);
  // The second notification shows that asking for an unknown role once changes nothing for the
  // next time.
  observable.notify(Role9, &observable, value);

  EXPECT_EQ((Calls{"all:9", "all:9"}), log.entries());
}

TEST_F(ObserverTest, HasObserversTellsWhetherANotificationWouldReachAnyone) {
  TestObservable observable;
  Recorder role(log, "role"), all(log, "all");
  EXPECT_FALSE(observable.hasObservers(Role1));
  observable.registerObserver(Role1, &role);
  EXPECT_TRUE(observable.hasObservers(Role1));
  EXPECT_FALSE(observable.hasObservers(Role3));
  observable.registerObserver(&all);
  EXPECT_TRUE(observable.hasObservers(Role3)) << "an all-role observer takes every role";
  observable.deregisterObserver(&all);
  observable.deregisterObserver(Role1, &role);
  // Role1 once had an observer, so this differs from a role never registered: emptied
  // registrations must not count as observers.
  EXPECT_FALSE(observable.hasObservers(Role1)) << "a role whose observers all went";
  EXPECT_FALSE(observable.hasObservers(Role3));
}

TEST_F(ObserverTest, SourceAndValueReachTheObserverUnchanged) {
  TestObservable observable, other;
  Recorder recorder(log, "r");
  observable.registerObserver(&recorder);

  // The source is deliberately a different observable from the one notifying: notify hands on the
  // pointer it was given and does not put itself in its place.
  observable.notify(Role1, &other, value);

  EXPECT_EQ(&other, recorder.lastSource);
  EXPECT_TRUE(recorder.lastValue == value);
  EXPECT_EQ(42, recorder.lastValue.toInt());
}

TEST_F(ObserverTest, EachDeregistrationEndsOnlyItsOwnKind) {
  TestObservable observable;
  Recorder recorder(log, "r");
  observable.registerObserver(&recorder);
  observable.registerObserver(Role3, &recorder);
  observable.registerObserver(Role7, &recorder);

  // Despite its name, this ends the registrations made for single roles and leaves the all-role
  // registration. The one r:3 below comes from that remaining registration; with Role3 still
  // registered there would be two.
  observable.deregisterObserverAllRoles(&recorder);
  observable.notify(Role3, &observable, value);
  EXPECT_EQ((Calls{"r:3"}), log.entries());

  observable.registerObserver(Role3, &recorder);
  // The overload without a role ends just the all-role registration. Role3 was registered anew
  // above and still answers; Role7 ended with the earlier call, so its notification logs nothing.
  observable.deregisterObserver(&recorder);
  log.clear();
  observable.notify(Role3, &observable, value);
  observable.notify(Role7, &observable, value);
  EXPECT_EQ((Calls{"r:3"}), log.entries());

  observable.deregisterObserver(Role3, &recorder);
  // Role9 was never registered for this observer; deregistering it is accepted and has no effect.
  observable.deregisterObserver(Role9, &recorder);
  log.clear();
  observable.notify(Role3, &observable, value);
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(ObserverTest, DeregisteringFromEachEndsOneRoleOnEveryObservableAndItsDescendants) {
  TestObservable first, second, unrelated, child;
  // Linked before the registrations below, so the child receives those made on second and must
  // also lose Role3 when second does.
  second.addChildObservable(&child);
  Recorder recorder(log, "r");
  for (TestObservable* observable : {&first, &second}) {
    observable->registerObserver(Role3, &recorder);
    observable->registerObserver(Role7, &recorder);
  }
  first.registerObserver(&recorder);

  // The list may include an observable without such a registration, here unrelated. The child is
  // not listed; it is reached through second.
  TestObservable::deregisterObserverFromEach({&first, &second, &unrelated}, Role3, &recorder);
  for (TestObservable* observable : {&first, &second, &child, &unrelated}) {
    observable->notify(Role3, observable, value);
  }
  EXPECT_EQ((Calls{"r:3"}), log.entries()) << "only the all-role registration hears the role";

  log.clear();
  for (TestObservable* observable : {&first, &second, &child}) {
    observable->notify(Role7, observable, value);
  }
  // Four calls: first gives two, by its Role7 and its all-role registration, then second and child
  // give one each.
  EXPECT_EQ((Calls{"r:7", "r:7", "r:7", "r:7"}), log.entries()) << "other roles stay";

  TestObservable::deregisterObserverFromEach({}, Role7, &recorder);
  log.clear();
  child.notify(Role7, &child, value);
  EXPECT_EQ((Calls{"r:7"}), log.entries()) << "an empty list ends nothing";
}

TEST_F(ObserverTest, AddedChildReceivesTheParentsObserversByRoleThenAllRoles) {
  TestObservable parent, child, grandchild;
  Recorder three(log, "three"), one(log, "one"), everything(log, "all"), oneToo(log, "oneToo");
  parent.registerObserver(Role3, &three);
  parent.registerObserver(Role1, &one);
  parent.registerObserver(&everything);
  parent.registerObserver(Role1, &oneToo);
  // The grandchild is attached before the child has a parent, so the registrations must travel two
  // levels when the child is added.
  child.addChildObservable(&grandchild);

  parent.addChildObservable(&child);

  child.notify(Role1, &child, value);
  child.notify(Role3, &child, value);
  grandchild.notify(Role1, &grandchild, value);
  // Role1 reaches one and oneToo in their order on the parent, although Role3 and the all-role
  // observer were registered in between; everything follows as the all-role observer.
  EXPECT_EQ((Calls{"one:1", "oneToo:1", "all:1", "three:3", "all:3", "one:1", "oneToo:1", "all:1"}),
            log.entries());
}

TEST_F(ObserverTest, LaterRegistrationsOnTheParentReachChildrenAndGrandchildren) {
  TestObservable parent, child, grandchild;
  parent.addChildObservable(&child);
  // The same link made from the child's side; the argument is the parent.
  grandchild.addAsChildObservable(&child);
  Recorder everything(log, "all"), seven(log, "seven");

  parent.registerObserver(&everything);
  parent.registerObserver(Role7, &seven);
  grandchild.notify(Role7, &grandchild, value);
  EXPECT_EQ((Calls{"seven:7", "all:7"}), log.entries());

  // Ending a registration on the parent descends as registering does, down to the grandchild.
  parent.deregisterObserver(&everything);
  log.clear();
  grandchild.notify(Role7, &grandchild, value);
  EXPECT_EQ((Calls{"seven:7"}), log.entries());
}

TEST_F(ObserverTest, ChildThatHasAParentKeepsItAndGetsOnlyLaterRegistrations) {
  TestObservable first, second, child;
  Recorder early(log, "early"), late(log, "late");
  first.addChildObservable(&child);
  second.registerObserver(&early);

  // The child already belongs to first, so early is not passed to it. Second still holds it, which
  // is why late, registered afterwards, does reach it.
  second.addChildObservable(&child);
  second.registerObserver(&late);
  child.notify(Role1, &child, value);

  EXPECT_EQ((Calls{"late:1"}), log.entries());
  // Its parent is still the first one.
  EXPECT_THROW(second.removeChildObservable(&child), std::logic_error);
  EXPECT_NO_THROW(first.removeChildObservable(&child));
}

TEST_F(ObserverTest, LocalRegistrationReachesNoChildPresentOrLaterAndIsCalledLast) {
  TestObservable parent, child, later;
  parent.addChildObservable(&child);
  Recorder local(log, "local"), everything(log, "all"), seven(log, "seven");
  parent.registerLocalObserver(Role7, &local);
  // A repeated local registration is ignored: local:7 appears once below.
  parent.registerLocalObserver(Role7, &local);
  parent.registerLocalObserver(Role3, &local);
  parent.registerObserver(&everything);
  parent.registerObserver(Role7, &seven);
  // Added after all registrations, so it shows that a new child copies the ordinary ones and not
  // the local one.
  parent.addChildObservable(&later);

  parent.notify(Role7, &parent, value);
  parent.notify(Role1, &parent, value);
  child.notify(Role7, &child, value);
  later.notify(Role7, &later, value);
  // In order: three calls for the parent's Role7, all:1 for its Role1, then two calls each for
  // child and later. local:7 comes last although it was registered first.
  EXPECT_EQ((Calls{"seven:7", "all:7", "local:7", "all:1", "seven:7", "all:7", "seven:7", "all:7"}),
            log.entries());
  TestObservable alone;
  alone.registerLocalObserver(Role3, &local);
  EXPECT_TRUE(alone.hasObservers(Role3));
  EXPECT_FALSE(alone.hasObservers(Role7));

  // A deregistration ends its role alone; the other registrations stay.
  parent.deregisterLocalObserver(Role7, &local);
  alone.deregisterLocalObserver(Role3, &local);
  EXPECT_FALSE(alone.hasObservers(Role3));
  log.clear();
  parent.notify(Role7, &parent, value);
  parent.notify(Role3, &parent, value);
  // For Role7 the local call is gone, while Role3 still gets all:3 and then local:3.
  EXPECT_EQ((Calls{"seven:7", "all:7", "all:3", "local:3"}), log.entries());
}

TEST_F(ObserverTest, LocalRegistrationEndsWithTheObserverAndSurvivesOtherDeregistrations) {
  TestObservable observable, child;
  observable.addChildObservable(&child);
  Recorder survivor(log, "survivor");
  observable.registerLocalObserver(Role3, &survivor);
  observable.registerObserver(&survivor);
  observable.registerObserver(Role3, &survivor);
  // This and the next call end the all-role and the role registrations. Neither touches the local
  // one, even though it is for the same observer and the same role.
  observable.deregisterObserver(&survivor);
  observable.deregisterObserverAllRoles(&survivor);
  observable.removeChildObservable(&child);
  Slot<Recorder> slot;
  Recorder& doomed = slot.emplace(log, "doomed");
  observable.registerLocalObserver(Role3, &doomed);
  // Two local roles for one observer: its destruction has to end both. Role1 has no other
  // observer, so its notification must log nothing.
  observable.registerLocalObserver(Role1, &doomed);

  slot.destroy();
  observable.notify(Role3, &observable, value);
  observable.notify(Role1, &observable, value);
  EXPECT_EQ((Calls{"survivor:3"}), log.entries());

  // An observable that goes first leaves the observer nothing to reach on its destruction.
  {
    TestObservable shortLived;
    shortLived.registerLocalObserver(Role1, &survivor);
  }
}

TEST_F(ObserverTest, LocalObserverDeregisteredDuringANotificationIsNotCalledByIt) {
  TestObservable observable;
  Recorder first(log, "first"), second(log, "second");
  // Runs inside the notification. Second is local and so still waiting for its turn when its
  // registration ends.
  first.action = [&](Role) { observable.deregisterLocalObserver(Role1, &second); };
  observable.registerObserver(&first);
  observable.registerLocalObserver(Role1, &second);

  observable.notify(Role1, &observable, value);
  EXPECT_EQ((Calls{"first:1"}), log.entries());
}

TEST_F(ObserverTest, DestroyedObserverIsRemovedEverywhere) {
  TestObservable parent, child;
  parent.addChildObservable(&child);
  Recorder survivor(log, "survivor");
  // A slot lets the test end the observer's life at a chosen point while the observables live on.
  Slot<Recorder> slot;
  Recorder& doomed = slot.emplace(log, "doomed");
  parent.registerObserver(&doomed);
  parent.registerObserver(Role3, &doomed);
  // Registered directly on the child, so destruction must clear this as well as what the child
  // inherited from the parent.
  child.registerObserver(Role7, &doomed);
  parent.registerObserver(&survivor);

  slot.destroy();
  parent.notify(Role3, &parent, value);
  child.notify(Role7, &child, value);
  child.notify(Role3, &child, value);

  // Survivor was registered on the parent alone; the child's two calls come through inheritance.
  EXPECT_EQ((Calls{"survivor:3", "survivor:7", "survivor:3"}), log.entries());
}

TEST_F(ObserverTest, DestroyingAParentLeavesChildrenTheirInheritedObservers) {
  Recorder everything(log, "all"), seven(log, "seven"), adopter(log, "adopter");
  TestObservable child;
  {
    TestObservable parent;
    parent.registerObserver(&everything);
    parent.registerObserver(Role7, &seven);
    parent.addChildObservable(&child);
  }
  // The parent is gone by now. The inherited registrations still work because the child holds its
  // own, and the recorders were declared outside the parent's scope.
  child.notify(Role7, &child, value);
  EXPECT_EQ((Calls{"seven:7", "all:7"}), log.entries());

  // Without a parent it takes a new one's observers.
  TestObservable newParent;
  newParent.registerObserver(&adopter);
  newParent.addChildObservable(&child);
  log.clear();
  child.notify(Role1, &child, value);
  // What the child kept comes before what it takes from the new parent. Seven is silent because it
  // was registered for Role7 alone.
  EXPECT_EQ((Calls{"all:1", "adopter:1"}), log.entries());
}

TEST_F(ObserverTest, DestroyedChildIsForgottenByEveryObservableHoldingIt) {
  TestObservable parent, secondHolder;
  Recorder recorder(log, "r");
  Slot<TestObservable> slot;
  TestObservable& child = slot.emplace();
  parent.addChildObservable(&child);
  secondHolder.addChildObservable(&child);

  slot.destroy();
  // A new observable in the same slot. If it lies at the old child's address, a stale pointer left
  // in parent or secondHolder would pass the registrations below to it, and the log would not stay
  // empty.
  TestObservable& successor = slot.emplace();
  parent.registerObserver(&recorder);
  secondHolder.registerObserver(Role3, &recorder);
  successor.notify(Role3, &successor, value);

  EXPECT_TRUE(log.entries().empty());
}

TEST_F(ObserverTest, ExceptionFromAnObserverEndsTheNotificationAndReleasesTheMutex) {
  TestObservable observable;
  Recorder thrower(log, "thrower"), after(log, "after");
  thrower.action = [](Role) { throw std::runtime_error("observer failed"); };
  observable.registerObserver(&thrower);
  observable.registerObserver(&after);

  // The exception passes through notify to its caller, and after, next in order, is not called.
  EXPECT_THROW(observable.notify(Role1, &observable, value), std::runtime_error);
  EXPECT_EQ((Calls{"thrower:1"}), log.entries());

  // Another thread can still take the observable's mutex.
  Recorder late(log, "late");
  // Done from another thread because a mutex left locked would block it, and join would not
  // return. On the notifying thread a recursive mutex would hide that.
  std::thread other([&] { observable.registerObserver(Role3, &late); });
  other.join();
  thrower.action = nullptr;
  log.clear();
  observable.notify(Role3, &observable, value);
  EXPECT_EQ((Calls{"late:3", "thrower:3", "after:3"}), log.entries());
}

TEST_F(ObserverTest, ObserverDeregisteredDuringANotificationIsNotCalledByIt) {
  TestObservable observable;
  Recorder first(log, "first"), second(log, "second"), added(log, "added");
  first.action = [&](Role) {
    // Second is waiting for its turn and must be skipped; added joins after the notification began
    // and must wait for the next one, as the two expectations show.
    observable.deregisterObserver(&second);
    observable.registerObserver(&added);
  };
  observable.registerObserver(&first);
  observable.registerObserver(&second);

  observable.notify(Role1, &observable, value);
  EXPECT_EQ((Calls{"first:1"}), log.entries());

  first.action = nullptr;
  log.clear();
  observable.notify(Role1, &observable, value);
  EXPECT_EQ((Calls{"first:1", "added:1"}), log.entries());
}

TEST_F(ObserverTest, ObserverMayDestroyItselfOrOthersDuringANotification) {
  TestObservable observable;
  Slot<Recorder> selfSlot, otherSlot;
  Recorder& self = selfSlot.emplace(log, "self");
  Recorder& other = otherSlot.emplace(log, "other");
  Recorder last(log, "last");
  // The recorder owns this action, so destroying it may destroy the closure too. Its own slot
  // therefore goes last: no capture may be read after that.
  self.action = [&selfSlot, &otherSlot](Role) {
    otherSlot.destroy();
    selfSlot.destroy();
  };
  observable.registerObserver(Role3, &self);
  observable.registerObserver(&other);
  // A second registration of the same observer, which is due after its role call. By then the
  // observer is gone, so walking on to it would call a destroyed object.
  observable.registerObserver(&self);
  observable.registerObserver(&last);

  observable.notify(Role3, &observable, value);

  EXPECT_EQ((Calls{"self:3", "last:3"}), log.entries());
}

TEST_F(ObserverTest, ObserverMayNotifyTheNotifyingObservableAgain) {
  TestObservable observable;
  Recorder relay(log, "relay");
  relay.action = [&](Role role) {
    // The nested notification reaches this same relay with Role3; without the condition it would
    // notify again without end.
    if (role == Role1) {
      observable.notify(Role3, &observable, Variant::fromInt(3));
    }
  };
  observable.registerObserver(&relay);

  observable.notify(Role1, &observable, value);

  // The nested call completes inside the outer one, so notify must allow being entered again on
  // the same thread.
  EXPECT_EQ((Calls{"relay:1", "relay:3"}), log.entries());
}

TEST_F(ObserverTest, RemovedChildLosesTheParentsObservers) {
  TestObservable parent, child, grandchild;
  Recorder everything(log, "all"), own(log, "own");
  Slot<Recorder> threeSlot;
  Recorder& three = threeSlot.emplace(log, "three");
  parent.registerObserver(&everything);
  parent.registerObserver(Role3, &three);
  // The same observer is also all-role on the parent. Removal must take away what came from there
  // and keep this registration, which is the child's own.
  child.registerObserver(Role7, &everything);
  child.registerObserver(&own);
  child.addChildObservable(&grandchild);
  parent.addChildObservable(&child);

  child.removeAsChildObservable(&parent);
  // A child that kept the parent's observers would now call a destroyed one.
  threeSlot.destroy();
  child.notify(Role3, &child, value);
  child.notify(Role7, &child, value);
  grandchild.notify(Role3, &grandchild, value);
  // The child logs own:3, then all:7 and own:7; the grandchild logs own:3. It loses the former
  // parent's observers too but keeps those inherited from child.
  EXPECT_EQ((Calls{"own:3", "all:7", "own:7", "own:3"}), log.entries());

  log.clear();
  parent.notify(Role3, &parent, value);
  EXPECT_EQ((Calls{"all:3"}), log.entries());
}

TEST_F(ObserverTest, RemovingAChildOfAnotherParentFailsAndChangesNothing) {
  TestObservable parent, holder, child;
  Recorder recorder(log, "r");
  parent.addChildObservable(&child);
  holder.addChildObservable(&child);

  // The expected text is the failed condition itself, so rewording that check in the
  // implementation breaks this line.
  EXPECT_EQ("observable->_parent == this", failureText([&] { holder.removeChildObservable(&child); }));

  holder.registerObserver(&recorder);
  child.notify(Role1, &child, value);
  // The refused removal left the holder's link in place: its later registration still reaches the
  // child.
  EXPECT_EQ((Calls{"r:1"}), log.entries());
}

TEST_F(ObserverTest, AddingOrRemovingAChildTwiceChangesNothing) {
  TestObservable parent, child, stranger;
  Recorder recorder(log, "r");
  parent.registerObserver(&recorder);
  parent.addChildObservable(&child);
  parent.addChildObservable(&child);
  child.notify(Role1, &child, value);
  EXPECT_EQ((Calls{"r:1"}), log.entries());

  parent.removeChildObservable(&child);
  // Removing an observable that is no longer held, or never was, does nothing. That differs from
  // one that is held but has another parent, where removal fails.
  parent.removeChildObservable(&child);
  parent.removeChildObservable(&stranger);
  log.clear();
  child.notify(Role1, &child, value);
  EXPECT_TRUE(log.entries().empty());
}

// Itself, its parent, and an observable that holds it without being its
// parent (reached through the child set, not the parent link).
TEST_F(ObserverTest, ObservableCannotBecomeItsOwnDescendant) {
  TestObservable top, middle, bottom, holder;
  top.addChildObservable(&middle);
  middle.addChildObservable(&bottom);
  holder.addChildObservable(&top);
  Recorder recorder(log, "r");
  top.registerObserver(&recorder);

  const std::string refusal = "an observable cannot be its own descendant";
  // The refusals cover an observable under itself, under its grandchild, a more distant ancestor,
  // and the same kind of loop asked for from the child's side.
  EXPECT_EQ(refusal, failureText([&] { top.addChildObservable(&top); }));
  EXPECT_EQ(refusal, failureText([&] { bottom.addChildObservable(&top); }));
  EXPECT_EQ(refusal, failureText([&] { bottom.addChildObservable(&holder); }));
  EXPECT_EQ(refusal, failureText([&] { middle.addAsChildObservable(&bottom); }));

  // Nothing changed: one call per notification, and registrations still descend and end.
  bottom.notify(Role1, &bottom, value);
  // A link left behind by a refused call could show here as a repeated call.
  EXPECT_EQ((Calls{"r:1"}), log.entries());
  // Must pass through middle to bottom, which shows that the original links still carry
  // deregistrations.
  top.deregisterObserver(&recorder);
  log.clear();
  bottom.notify(Role1, &bottom, value);
  EXPECT_TRUE(log.entries().empty());
}

} // namespace
