#ifndef TESSIL_TESTS_TESSIL_TEST_OBSERVERTESTSUPPORT_H
#define TESSIL_TESTS_TESSIL_TEST_OBSERVERTESTSUPPORT_H

#include "tessil/observer/Observable.h"
#include "tessil/observer/Observer.h"

#include "tyk/core/variant/Variant.h"

#include <functional>
#include <mutex>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace tessiltest {

enum Role { Role1 = 1, Role3 = 3, Role7 = 7, Role9 = 9, Role49 = 49, Role50 = 50, Role51 = 51, Role52 = 52 };

using tyk::core::variant::Variant;
typedef util::observer::Observable<Role, Variant> TestObservable;
typedef util::observer::Observer<Role, Variant> TestObserver;

/// Shared record of the calls observers received, "name:role".
class CallLog {
public:
  void add(const std::string& entry) {
    std::lock_guard<std::mutex> lock(_mutex);
    _entries.push_back(entry);
  }
  std::vector<std::string> entries() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _entries;
  }
  void clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _entries.clear();
  }

private:
  mutable std::mutex _mutex;
  std::vector<std::string> _entries;
};

/// Records each call, then runs an optional action.
class Recorder : public TestObserver {
public:
  Recorder(CallLog& log, std::string name) : _log(log), _name(std::move(name)) {}

  void on_notify(const Role& role, const TestObservable* source, const Variant& value) override {
    _log.add(_name + ":" + std::to_string(static_cast<int>(role)));
    lastSource = source;
    lastValue = value;
    if (action) {
      action(role);
    }
  }

  const std::string& name() const { return _name; }

  std::function<void(Role)> action;
  const TestObservable* lastSource = nullptr;
  Variant lastValue;

private:
  CallLog& _log;
  std::string _name;
};

/// Keeps an object's memory after its destruction, so that what still points
/// there is caught: a call into a destroyed recorder reaches the abstract base
/// and aborts with "pure virtual method called", and an observable built anew
/// in the same place shows what a stale holder does to it.
template <typename T> class Slot {
public:
  template <typename... Args> T& emplace(Args&&... args) {
    _object = new (&_storage) T(std::forward<Args>(args)...);
    return *_object;
  }
  void destroy() {
    _object->~T();
    _object = nullptr;
  }
  ~Slot() {
    if (_object != nullptr) {
      destroy();
    }
  }

private:
  typename std::aligned_storage<sizeof(T), alignof(T)>::type _storage;
  T* _object = nullptr;
};

} // namespace tessiltest

#endif
