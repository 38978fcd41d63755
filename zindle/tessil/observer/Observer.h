#ifndef TESSIL_OBSERVER_OBSERVER_H
#define TESSIL_OBSERVER_OBSERVER_H

#include "tessil/observer/CallGuard.h"
#include "tessil/observer/PointerSet.h"

#include <mutex>
#include <vector>

namespace util {
namespace observer {

template <typename DataRole_t, typename Value_t> class Observable;

/// The mutex that guards the set of observables of an observer: one of a fixed few, chosen by the
/// observer's address, so that the many observers of a large model (every connector is one) carry
/// no mutex each. Defined once, in the library, so that every module (plug-ins hide their inline
/// functions) takes the same one for an observer. It is the innermost lock: nothing else is taken
/// while it is held, so observers that share one cannot wait for each other in a cycle.
std::mutex& observerSetMutex(const void* observer);

/// Receives the notifications of the observables it is registered with; see
/// Observable.h for the rules. Destroying an observer ends all of its
/// registrations, including those it inherited through parents, and returns
/// only when no other thread runs or will start one of its calls. A derived
/// class that other threads may notify deregisters in its own destructor, so
/// that no call reaches it while its own members go.
template <typename DataRole_t, typename Value_t> class Observer {
public:
  typedef Observable<DataRole_t, Value_t> Observable_t;

  Observer() = default;
  Observer(const Observer&) = delete;
  Observer& operator=(const Observer&) = delete;

  virtual ~Observer() {
    // Taken out under our own mutex and handled without it: the observables'
    // mutexes come first in the lock order.
    std::vector<Observable_t*> observables;
    {
      std::lock_guard<std::mutex> lock(observerSetMutex(this));
      observables.assign(_observables.begin(), _observables.end());
      _observables.clear();
    }
    bool erased = false;
    for (Observable_t* observable : observables) {
      erased = observable->eraseAllRole(this) || erased;
      erased = observable->eraseEveryRole(this) || erased;
      erased = observable->eraseLocal(nullptr, this) || erased;
      observable->removeObserver(this);
    }
    if (erased) {
      CallGuard::waitForCalls(this);
    }
  }

  virtual void on_notify(const DataRole_t& role, const Observable_t* source, const Value_t& value) = 0;

private:
  friend class Observable<DataRole_t, Value_t>;

  void addToObservables(Observable_t* observable) {
    std::lock_guard<std::mutex> lock(observerSetMutex(this));
    _observables.insert(observable);
  }

  void removeFromObservables(Observable_t* observable) {
    std::lock_guard<std::mutex> lock(observerSetMutex(this));
    _observables.erase(observable);
  }

  PointerSet<Observable_t> _observables;
};

} // namespace observer
} // namespace util

#include "tessil/observer/Observable.h"

#endif
