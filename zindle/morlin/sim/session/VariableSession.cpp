#include "morlin/sim/session/VariableSession.h"

#include <algorithm>
#include <mutex>

namespace morlin {
namespace sim {
namespace session {

using tyk::core::variant::Variant;
typedef std::lock_guard<util::LightRecursiveMutex> SessionLock;

// A run has a session for every connector of its program.
static_assert(sizeof(VariableSession) <= 128, "a variable session takes two cache lines");

VariableSessionPtr VariableSession::create(model::Variable* variable) {
  VariableSessionPtr session(new VariableSession(variable));
  session->reset();
  return session;
}

VariableSession::VariableSession(model::Variable* variable)
    : _propertiesChanged(false), _variable(variable),
      // A stamp of its own, so the first poll never takes the created value for a carry-over.
      _lastValue(false) {
  // Valgrind's thread checkers do not model the atomics of the sequence lock: the newest value and
  // its sequence are read without the mutex by design (ThreadSanitizer checks them).
  TYK_RACE_CHECKER(VALGRIND_HG_DISABLE_CHECKING(&_newest, sizeof _newest + sizeof _sequence));
}

VariableSession::~VariableSession() {
  TYK_RACE_CHECKER(VALGRIND_HG_ENABLE_CHECKING(&_newest, sizeof _newest + sizeof _sequence));
}

void VariableSession::reset() { write(_variable->read()); }

void VariableSession::writeSlow(const Variant& value, bool heldShort) {
  // Taken the short way by write(), or the usual way here: a write inside another operation of
  // this thread, or one that met another thread's.
  if (!heldShort) {
    _mutex.lock();
  }
  struct Held {
    util::LightRecursiveMutex& mutex;
    bool isShort;
    ~Held() { isShort ? mutex.unlockShort() : mutex.unlock(); }
  } held{_mutex, heldShort};
  if (_singleValue) {
    _newestPending = true;
  } else {
    settleWriteBuffer();
    _writeBuffer->insert(value);
  }
  publish(value);
}

void VariableSession::settleWriteBuffer() {
  // Made when first needed: most values are never polled, and an empty history is not small.
  if (!_writeBuffer) {
    _writeBuffer = plugin::gui::VariableHistoryBuffer::create(longestLength());
  }
  if (_newestPending) {
    _newestPending = false;
    _writeBuffer->insert(_newest);
  }
}

Variant VariableSession::readLocked() const {
  SessionLock lock(_mutex);
  return _newest;
}

Variant VariableSession::getProperty(const std::string& name) const {
  SessionLock lock(_mutex);
  return _variable->getProperty(name);
}

bool VariableSession::setProperty(const std::string& name, const Variant& value) {
  SessionLock lock(_mutex);
  if (!_variable->setProperty(name, value)) {
    return false;
  }
  // A buffer handed out with a poll belongs to its observers from then on. Most values of a run
  // never have a property set, so the buffer is made when first needed.
  if (!_propertyChanges || _propertyChanges.use_count() > 1) {
    _propertyChanges = plugin::gui::PropertyBuffer::create();
  }
  (*_propertyChanges)[name] = value;
  _propertiesChanged = true;
  return true;
}

void VariableSession::registerBufferSize(std::uint32_t length) {
  SessionLock lock(_mutex);
  if (!_lengths) {
    _lengths.reset(new std::map<std::uint32_t, std::uint32_t, std::greater<std::uint32_t>>());
  }
  if ((*_lengths)[length]++ == 0) {
    settleWriteBuffer();
    _writeBuffer->resize(longestLength());
    _singleValue = _writeBuffer->maxSize() <= 1;
  }
}

void VariableSession::deregisterBufferSize(std::uint32_t length) {
  SessionLock lock(_mutex);
  if (!_lengths) {
    return;
  }
  const auto registered = _lengths->find(length);
  if (registered == _lengths->end()) {
    return;
  }
  if (--registered->second == 0) {
    _lengths->erase(registered);
    settleWriteBuffer();
    _writeBuffer->resize(longestLength());
    _singleValue = _writeBuffer->maxSize() <= 1;
  }
}

std::size_t VariableSession::historyLength() const {
  SessionLock lock(_mutex);
  return _writeBuffer ? _writeBuffer->maxSize() : longestLength();
}

std::uint32_t VariableSession::longestLength() const {
  return !_lengths || _lengths->empty() ? 1u : std::max<std::uint32_t>(_lengths->begin()->first, 1u);
}

void VariableSession::pollHistory() {
  // Asked before the session's lock is taken: the variable's mutex never nests inside it. An
  // observer that registers meanwhile hears from the next poll on.
  const bool heard = _variable->hasObservers(observer::VALUE_HISTORY);
  History history;
  {
    SessionLock lock(_mutex);
    // Nobody hears the history and no buffer was made yet: the poll only takes the newest value
    // as handed out, the way a poll to nobody leaves it. Most variables of a large run are never
    // looked at, and a history buffer is far larger than the value.
    if (!heard && !_writeBuffer && !_propertiesChanged) {
      _lastValue = _newest;
      _newestPending = true;
      return;
    }
    settleWriteBuffer();
    // Only the value that the previous poll left behind, and no property set: nothing to hand out,
    // and the buffers stay as they are.
    if (!_propertiesChanged && _writeBuffer->size() == 1 && _writeBuffer->first() == _lastValue) {
      return;
    }
    // The buffer handed out by the previous poll is written again when no observer kept it.
    HistoryPtr next;
    if (_history && _history.use_count() == 1) {
      next = _history;
      next->resize(0);
      next->resize(_writeBuffer->maxSize());
    } else {
      next = plugin::gui::VariableHistoryBuffer::create(_writeBuffer->maxSize());
    }
    _history = _writeBuffer;
    _writeBuffer = next;
    if (!_history->empty()) {
      const Variant newest = _history->last();
      // The first value may be the one the previous poll left behind; it was handed out then.
      if (_history->first() == _lastValue) {
        _history->pop();
      }
      _lastValue = newest;
      _writeBuffer->insert(newest);
    }
    // An unchanged property buffer is empty and is handed out again; setProperty leaves one that
    // an observer still holds alone.
    if (!_propertyChanges) {
      _propertyChanges = plugin::gui::PropertyBuffer::create();
    }
    history = History(_history, _propertyChanges);
    if (_propertiesChanged) {
      _propertyChanges = plugin::gui::PropertyBuffer::create();
      _propertiesChanged = false;
    }
  }
  if (!history.first->empty() || !history.second->empty()) {
    _variable->notify(observer::VALUE_HISTORY, _variable, Variant(history));
  }
}

} // namespace session
} // namespace sim
} // namespace morlin
