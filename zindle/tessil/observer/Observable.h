#ifndef TESSIL_OBSERVER_OBSERVABLE_H
#define TESSIL_OBSERVER_OBSERVABLE_H

#include "tessil/observer/CallGuard.h"
#include "tessil/observer/PointerSet.h"

#include <boost/container/small_vector.hpp>
#include <boost/thread/recursive_mutex.hpp>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace util {
namespace observer {

template <typename DataRole_t, typename Value_t> class Observer;

/// Tells its observers that something changed. Observers register for one role
/// or for all roles and are called in the order they first registered; one
/// registered both ways is called twice, first as a role observer. Observables
/// form a tree: a child receives its parent's observers when it is added, and
/// every later registration or deregistration on the parent descends to it.
/// Notification is local: an observable's own sets already hold what it
/// inherited, and its children are not notified. A local registration (one
/// role, this observable alone) is for an observer that wants only what the
/// observable notifies itself: it reaches no child, present or later, and is
/// called after the role and all-role observers.
///
/// Locking. Every observable has its own recursive mutex; an observer's set of
/// observables is guarded by one of a few shared mutexes (observerSetMutex).
///  - Lock order: an observable's mutex before its children's mutexes, and an
///    observable's mutex before an observer's mutex, which is the innermost.
///    Operations that start on the child (addAsChildObservable,
///    removeAsChildObservable, destruction) or on the observer (its
///    destruction) call the other side without holding their own mutex.
///  - notify() copies the observer sets under the mutex and calls the observers
///    after releasing it. Observers may therefore register, deregister, destroy
///    themselves or other observers, and notify other observables (also on
///    other threads that notify back through a common parent) without
///    deadlock. An observer deregistered or destroyed while a notification runs
///    is not called by the rest of that notification.
///  - Teardown: once a deregistration (or the removal of a child) returns, no
///    other thread runs or will start a call of the observers it ended
///    registrations of, so the caller may delete them. It waits for calls
///    already running on other threads; calls on its own thread (an observer
///    deregistering itself from its on_notify) are not waited for, nor, in
///    such a self-deregistration, calls on other threads that are themselves
///    deregistering the observer (they wait for this call in turn). Therefore
///    an on_notify must not wait for a thread that may be deregistering it, and
///    an observer that deregisters itself from calls on several threads is
///    deleted only once all of those calls ended.
///  - An observer runs with whatever locks the notifying thread holds. A thread
///    that holds a lock while it notifies (the execution engine with a program
///    lock) must not reach observers that wait for a thread which may wait for
///    that lock (the GUI thread taking the same program lock); take such locks
///    before any observable's mutex, never while holding one.
///  - Destroying an observable while another thread uses it is the caller's
///    error; an observable must outlive its running notify(). Observer
///    destruction waits like a deregistration, but only once the base part is
///    reached, so a derived observer that other threads may be calling
///    deregisters in its own destructor.
///  - An observable cannot become its own descendant: addChildObservable
///    refuses such a child with std::logic_error.
template <typename DataRole_t, typename Value_t> class Observable {
public:
  typedef Observer<DataRole_t, Value_t> Observer_t;

  Observable() = default;
  Observable(const Observable&) = delete;
  Observable& operator=(const Observable&) = delete;

  virtual ~Observable() {
    State* const state = _state.load(std::memory_order_acquire);
    if (state == nullptr) {
      return;
    }
    std::vector<Observer_t*> observers;
    std::vector<Observable*> holders;
    std::vector<Observable*> children;
    {
      Lock lock(state->mutex);
      observers.assign(state->allObservers.begin(), state->allObservers.end());
      holders.assign(state->holders.begin(), state->holders.end());
      children.assign(state->children.begin(), state->children.end());
    }
    for (Observer_t* observer : observers) {
      observer->removeFromObservables(this);
    }
    // Every observable whose child set holds this one, the parent included,
    // forgets it, so none of them descends into a destroyed child later.
    for (Observable* holder : holders) {
      State& holderState = holder->state();
      Lock lock(holderState.mutex);
      holderState.children.erase(this);
    }
    // The children keep the observers they inherited.
    for (Observable* child : children) {
      State& childState = child->state();
      Lock lock(childState.mutex);
      childState.holders.erase(this);
      if (childState.parent == this) {
        childState.parent = nullptr;
      }
    }
    delete state;
  }

  /// Registers for all roles, here and on every descendant.
  void registerObserver(Observer_t* observer) {
    State& s = state();
    Lock lock(s.mutex);
    addDeferredChildren(nullptr);
    s.allObservers.insert(observer);
    s.allRoleObservers.insert(observer);
    observer->addToObservables(this);
    for (Observable* child : s.children) {
      child->registerObserver(observer);
    }
  }

  /// Registers for one role, here and on every descendant.
  void registerObserver(const DataRole_t& role, Observer_t* observer) {
    State& s = state();
    Lock lock(s.mutex);
    addDeferredChildren(&role);
    s.allObservers.insert(observer);
    roleSet(s, role).insert(observer);
    observer->addToObservables(this);
    for (Observable* child : s.children) {
      child->registerObserver(role, observer);
    }
  }

  /// Registers for one role on this observable alone: no child, present or added later, receives
  /// the registration, so that it costs the same however many descendants there are.
  void registerLocalObserver(const DataRole_t& role, Observer_t* observer) {
    State& s = state();
    Lock lock(s.mutex);
    if (!s.localObservers) {
      s.localObservers.reset(new LocalList);
    }
    const LocalEntry entry(role, observer);
    if (std::find(s.localObservers->begin(), s.localObservers->end(), entry) == s.localObservers->end()) {
      s.localObservers->push_back(entry);
    }
    s.allObservers.insert(observer);
    observer->addToObservables(this);
  }

  /// Ends one role's local registration.
  void deregisterLocalObserver(const DataRole_t& role, Observer_t* observer) {
    if (eraseLocal(&role, observer)) {
      CallGuard::waitForCalls(observer);
    }
  }

  /// Ends the all-role registration, here and on every descendant.
  void deregisterObserver(Observer_t* observer) {
    if (eraseAllRole(observer)) {
      CallGuard::waitForCalls(observer);
    }
  }

  /// Ends one role's registration, here and on every descendant.
  void deregisterObserver(const DataRole_t& role, Observer_t* observer) {
    if (eraseRole(role, observer)) {
      CallGuard::waitForCalls(observer);
    }
  }

  /// Ends one role's registration of the observer on each of the observables and their
  /// descendants, and waits once: when it returns, as after as many single deregistrations, no
  /// other thread runs or will start a call of the observer that one of them ended. Tearing down
  /// many registrations this way costs one wait, not one each.
  static void deregisterObserverFromEach(const std::vector<Observable*>& observables, const DataRole_t& role,
                                         Observer_t* observer) {
    bool erased = false;
    for (Observable* observable : observables) {
      erased = observable->eraseRole(role, observer) || erased;
    }
    if (erased) {
      CallGuard::waitForCalls(observer);
    }
  }

  /// As deregisterObserverFromEach, for local registrations of the role.
  static void deregisterLocalObserverFromEach(const std::vector<Observable*>& observables, const DataRole_t& role,
                                              Observer_t* observer) {
    bool erased = false;
    for (Observable* observable : observables) {
      erased = observable->eraseLocal(&role, observer) || erased;
    }
    if (erased) {
      CallGuard::waitForCalls(observer);
    }
  }

  /// Ends every per-role registration (not the all-role one), here and on every descendant.
  void deregisterObserverAllRoles(Observer_t* observer) {
    if (eraseEveryRole(observer)) {
      CallGuard::waitForCalls(observer);
    }
  }

  /// Forgets an observer that is being destroyed.
  void removeObserver(Observer_t* observer) {
    State* const s = existingState();
    if (s == nullptr) {
      return;
    }
    Lock lock(s->mutex);
    s->allObservers.erase(observer);
  }

  /// Whether a notification of the role would reach any observer now, so that a caller can skip
  /// building a costly value nobody takes.
  bool hasObservers(const DataRole_t& role) const {
    const State* const s = existingState();
    if (s == nullptr) {
      return false;
    }
    Lock lock(s->mutex);
    if (!s->allRoleObservers.empty() || isLocal(*s, role, nullptr)) {
      return true;
    }
    const ObserverSet* const set = findRoleSet(*s, role);
    return set != nullptr && !set->empty();
  }

  /// Calls the observers of the role, then the all-role observers, then the
  /// local observers, each in registration order. An exception from an
  /// observer ends the notification and reaches the caller.
  void notify(DataRole_t role, const Observable* source, Value_t value) const {
    const State* const s = existingState();
    if (s == nullptr) {
      // Nothing was ever registered here.
      return;
    }
    Snapshot roleObservers;
    Snapshot allRoleObservers;
    Snapshot localObservers;
    std::uint64_t removals;
    {
      Lock lock(s->mutex);
      removals = s->removals.load(std::memory_order_relaxed);
      const ObserverSet* const set = findRoleSet(*s, role);
      if (set != nullptr) {
        copyInOrder(*set, roleObservers);
      }
      copyInOrder(s->allRoleObservers, allRoleObservers);
      if (s->localObservers) {
        for (const LocalEntry& entry : *s->localObservers) {
          if (entry.first == role) {
            localObservers.push_back(entry.second);
          }
        }
      }
    }
    // Each call is published before the registration is re-checked, so a
    // deregistration either sees the call and waits for it, or the check
    // here sees the deregistration.
    // A skipped observer is unpublished at once, so that no deregistration
    // waits for it while the next observers run.
    CallGuard::Sequence calls(CallGuard::slot());
    for (Observer_t* observer : roleObservers) {
      calls.publish(observer);
      if (s->removals.load(std::memory_order_acquire) != removals && !isRoleObserver(role, observer)) {
        calls.publish(nullptr);
        continue;
      }
      observer->on_notify(role, source, value);
    }
    for (Observer_t* observer : allRoleObservers) {
      calls.publish(observer);
      if (s->removals.load(std::memory_order_acquire) != removals && !isAllRoleObserver(observer)) {
        calls.publish(nullptr);
        continue;
      }
      observer->on_notify(role, source, value);
    }
    for (Observer_t* observer : localObservers) {
      calls.publish(observer);
      if (s->removals.load(std::memory_order_acquire) != removals && !isLocalObserver(role, observer)) {
        calls.publish(nullptr);
        continue;
      }
      observer->on_notify(role, source, value);
    }
  }

  /// Adds a child. A child without a parent gets this one as parent and
  /// receives its observers (roles in ascending order, then the all-role
  /// observers); a child that has a parent keeps it and receives only later
  /// registrations. Throws std::logic_error, with nothing changed, when the
  /// child is this observable or one of its ancestors.
  void addChildObservable(Observable* child) {
    // Checked before this observable's mutex is taken: the walk locks the
    // child's descendants one at a time, and in a refused case one of them is
    // an ancestor of this observable.
    if (child->reaches(this)) {
      throw std::logic_error("an observable cannot be its own descendant");
    }
    State& s = state();
    Lock lock(s.mutex);
    if (s.children.contains(child)) {
      return;
    }
    State& childState = child->state();
    s.children.insert(child);
    Lock childLock(childState.mutex);
    childState.holders.insert(this);
    if (childState.parent != nullptr) {
      return;
    }
    childState.parent = this;
    for (const auto& entry : s.roleObservers) {
      for (Observer_t* observer : entry.second) {
        child->registerObserver(entry.first, observer);
      }
    }
    for (Observer_t* observer : s.allRoleObservers) {
      child->registerObserver(observer);
    }
  }

  /// Removes a child whose parent this is (std::logic_error otherwise, with
  /// nothing changed). The child and its descendants lose the registrations of
  /// this observable's observers; an observer left with none there forgets
  /// them, so no observable keeps an observer that does not know it.
  void removeChildObservable(Observable* child) {
    State* const s = existingState();
    if (s == nullptr) {
      return;
    }
    PointerSet<Observer_t> observers;
    {
      Lock lock(s->mutex);
      if (!s->children.contains(child)) {
        return;
      }
      State& childState = child->state();
      Lock childLock(childState.mutex);
      if (childState.parent != this) {
        throw std::logic_error("observable->_parent == this");
      }
      s->children.erase(child);
      childState.holders.erase(this);
      childState.parent = nullptr;

      for (const auto& entry : s->roleObservers) {
        for (Observer_t* observer : entry.second) {
          child->eraseRole(entry.first, observer);
          observers.insert(observer);
        }
      }
      for (Observer_t* observer : s->allRoleObservers) {
        child->eraseAllRole(observer);
        observers.insert(observer);
      }
      for (Observer_t* observer : observers) {
        child->forgetUnregistered(observer);
      }
    }
    for (Observer_t* observer : observers) {
      CallGuard::waitForCalls(observer);
    }
  }

  void addAsChildObservable(Observable* parent) { parent->addChildObservable(this); }
  void removeAsChildObservable(Observable* parent) { parent->removeChildObservable(this); }

protected:
  /// Called under this observable's mutex before an observer registers for a role (null: for all
  /// roles), which reaches the children: an observable that holds many children nobody may ever
  /// observe (a unit's connectors) adds them here, at the first registration that concerns them,
  /// instead of when they are made. An override adds them with addChildObservable, once.
  virtual void addDeferredChildren(const DataRole_t* /*role*/) {}

private:
  friend class Observer<DataRole_t, Value_t>;
  typedef boost::recursive_mutex Mutex;
  typedef std::lock_guard<Mutex> Lock;
  typedef PointerSet<Observer_t> ObserverSet;
  typedef std::pair<DataRole_t, Observer_t*> LocalEntry;
  typedef std::vector<LocalEntry> LocalList;
  // Notifications rarely reach more than a handful of observers; beyond that the copy goes to the heap.
  typedef boost::container::small_vector<Observer_t*, 16> Snapshot;

  /// Everything an observable keeps about its registrations and its place in the tree. Made at
  /// the first registration or the first link to a parent or child: most observables (the values
  /// of a run, the many connectors nobody looks at) never have one and cost two pointers.
  struct State {
    mutable Mutex mutex;
    /// Every observer registered here in any way, inherited registrations included.
    ObserverSet allObservers;
    /// The observers of each role, in ascending role order.
    std::vector<std::pair<DataRole_t, ObserverSet>> roleObservers;
    ObserverSet allRoleObservers;
    // Made at the first local registration: most observables never have one.
    std::unique_ptr<LocalList> localObservers;
    PointerSet<Observable> children;
    Observable* parent = nullptr;
    // Every observable whose child set holds this one; beside the parent, those
    // that added it while it had a parent.
    PointerSet<Observable> holders;
    // Counts deregistrations, so that notify() re-checks its copy only after one.
    std::atomic<std::uint64_t> removals{0};
  };

  /// The state, made on first use; two threads making it at once agree on one.
  State& state() const {
    State* current = _state.load(std::memory_order_acquire);
    if (current != nullptr) {
      return *current;
    }
    std::unique_ptr<State> made(new State);
    if (_state.compare_exchange_strong(current, made.get(), std::memory_order_acq_rel, std::memory_order_acquire)) {
      return *made.release();
    }
    return *current;
  }

  /// The state, or null when none was made: then nothing is registered here and nothing is linked.
  State* existingState() const { return _state.load(std::memory_order_acquire); }

  static const ObserverSet* findRoleSet(const State& s, const DataRole_t& role) {
    const auto entry = std::lower_bound(s.roleObservers.begin(), s.roleObservers.end(), role,
                                        [](const auto& e, const DataRole_t& r) { return e.first < r; });
    return entry != s.roleObservers.end() && !(role < entry->first) ? &entry->second : nullptr;
  }

  static ObserverSet* findRoleSet(State& s, const DataRole_t& role) {
    return const_cast<ObserverSet*>(findRoleSet(static_cast<const State&>(s), role));
  }

  /// The observers of the role; an empty set is entered for a role seen for the first time.
  static ObserverSet& roleSet(State& s, const DataRole_t& role) {
    auto entry = std::lower_bound(s.roleObservers.begin(), s.roleObservers.end(), role,
                                  [](const auto& e, const DataRole_t& r) { return e.first < r; });
    if (entry == s.roleObservers.end() || role < entry->first) {
      entry = s.roleObservers.emplace(entry, role, ObserverSet());
    }
    return entry->second;
  }

  // The erasing halves of the deregistrations, without the wait; each tells
  // whether it ended a registration here or below.
  bool eraseAllRole(Observer_t* observer) {
    State* const s = existingState();
    if (s == nullptr) {
      return false;
    }
    Lock lock(s->mutex);
    bool erased = false;
    if (s->allRoleObservers.erase(observer) != 0) {
      s->removals.fetch_add(1, std::memory_order_seq_cst);
      erased = true;
    }
    for (Observable* child : s->children) {
      erased = child->eraseAllRole(observer) || erased;
    }
    return erased;
  }

  bool eraseRole(const DataRole_t& role, Observer_t* observer) {
    State* const s = existingState();
    if (s == nullptr) {
      return false;
    }
    Lock lock(s->mutex);
    bool erased = false;
    ObserverSet* const set = findRoleSet(*s, role);
    if (set != nullptr && set->erase(observer) != 0) {
      s->removals.fetch_add(1, std::memory_order_seq_cst);
      erased = true;
    }
    for (Observable* child : s->children) {
      erased = child->eraseRole(role, observer) || erased;
    }
    return erased;
  }

  // Ends the observer's local registration of the role, or of every role when role is null.
  bool eraseLocal(const DataRole_t* role, Observer_t* observer) {
    State* const s = existingState();
    if (s == nullptr) {
      return false;
    }
    Lock lock(s->mutex);
    if (!s->localObservers) {
      return false;
    }
    LocalList& local = *s->localObservers;
    const auto end = std::remove_if(local.begin(), local.end(), [&](const LocalEntry& entry) {
      return entry.second == observer && (!role || entry.first == *role);
    });
    if (end == local.end()) {
      return false;
    }
    local.erase(end, local.end());
    s->removals.fetch_add(1, std::memory_order_seq_cst);
    return true;
  }

  bool eraseEveryRole(Observer_t* observer) {
    State* const s = existingState();
    if (s == nullptr) {
      return false;
    }
    Lock lock(s->mutex);
    bool erased = false;
    for (const auto& entry : s->roleObservers) {
      erased = eraseRole(entry.first, observer) || erased;
    }
    for (Observable* child : s->children) {
      erased = child->eraseEveryRole(observer) || erased;
    }
    return erased;
  }

  // Whether the target is this observable or one of its descendants. Walks
  // the tree with its own list, holding one observable's mutex at a time.
  bool reaches(const Observable* target) const {
    std::vector<const Observable*> pending{this};
    std::set<const Observable*> seen;
    while (!pending.empty()) {
      const Observable* current = pending.back();
      pending.pop_back();
      if (current == target) {
        return true;
      }
      if (!seen.insert(current).second) {
        continue;
      }
      const State* const s = current->existingState();
      if (s == nullptr) {
        continue;
      }
      Lock lock(s->mutex);
      for (Observable* child : s->children) {
        pending.push_back(child);
      }
    }
    return false;
  }

  static void copyInOrder(const ObserverSet& set, Snapshot& copy) {
    copy.reserve(set.size());
    for (Observer_t* observer : set) {
      copy.push_back(observer);
    }
  }

  bool isRoleObserver(const DataRole_t& role, Observer_t* observer) const {
    const State& s = *existingState();
    Lock lock(s.mutex);
    const ObserverSet* const set = findRoleSet(s, role);
    return set != nullptr && set->contains(observer);
  }

  bool isAllRoleObserver(Observer_t* observer) const {
    const State& s = *existingState();
    Lock lock(s.mutex);
    return s.allRoleObservers.contains(observer);
  }

  bool isLocalObserver(const DataRole_t& role, Observer_t* observer) const {
    const State& s = *existingState();
    Lock lock(s.mutex);
    return isLocal(s, role, observer);
  }

  // Whether the observer (any observer when null) is registered locally for the role; the caller
  // holds the mutex.
  static bool isLocal(const State& s, const DataRole_t& role, Observer_t* observer) {
    if (!s.localObservers) {
      return false;
    }
    for (const LocalEntry& entry : *s.localObservers) {
      if (entry.first == role && (!observer || entry.second == observer)) {
        return true;
      }
    }
    return false;
  }

  static bool holds(const State& s, Observer_t* observer) {
    if (s.allRoleObservers.contains(observer)) {
      return true;
    }
    if (s.localObservers) {
      for (const LocalEntry& entry : *s.localObservers) {
        if (entry.second == observer) {
          return true;
        }
      }
    }
    for (const auto& entry : s.roleObservers) {
      if (entry.second.contains(observer)) {
        return true;
      }
    }
    return false;
  }

  // Drops an observer that is registered nowhere here any more from both
  // sides, in this observable and its descendants.
  void forgetUnregistered(Observer_t* observer) {
    State* const s = existingState();
    if (s == nullptr) {
      return;
    }
    Lock lock(s->mutex);
    if (!holds(*s, observer) && s->allObservers.erase(observer) != 0) {
      observer->removeFromObservables(this);
    }
    for (Observable* child : s->children) {
      child->forgetUnregistered(observer);
    }
  }

  mutable std::atomic<State*> _state{nullptr};
};

} // namespace observer
} // namespace util

#include "tessil/observer/Observer.h"

#endif
