#include "morlin/sim/session/VariableSession.h"

#include <algorithm>
#include <mutex>

namespace morlin {
namespace sim {
namespace session {

using tyk::core::variant::Variant;
typedef std::lock_guard<util::LightRecursiveMutex> SessionLock;

VariableSessionPtr VariableSession::create(model::Variable* variable) {
  VariableSessionPtr session(new VariableSession(variable));
  session->reset();
  return session;
}

VariableSession::VariableSession(model::Variable* variable)
    : _variable(variable), _writeBuffer(plugin::gui::VariableHistoryBuffer::create(1)),
      _propertyChanges(plugin::gui::PropertyBuffer::create()), _propertiesChanged(false),
      // A stamp of its own, so the first poll never takes the created value for a carry-over.
      _lastValue(false) {}

VariableSession::~VariableSession() {}

void VariableSession::reset() { write(_variable->read()); }

void VariableSession::write(const Variant& value) {
  SessionLock lock(_mutex);
  _writeBuffer->insert(value);
  _newest = value;
  _newestStamp.store(value.id().value(), std::memory_order_release);
}

Variant VariableSession::read() const {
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
  // A buffer handed out with a poll belongs to its observers from then on.
  if (_propertyChanges.use_count() > 1) {
    _propertyChanges = plugin::gui::PropertyBuffer::create();
  }
  (*_propertyChanges)[name] = value;
  _propertiesChanged = true;
  return true;
}

void VariableSession::registerBufferSize(std::uint32_t length) {
  SessionLock lock(_mutex);
  if (_lengths[length]++ == 0) {
    _writeBuffer->resize(longestLength());
  }
}

void VariableSession::deregisterBufferSize(std::uint32_t length) {
  SessionLock lock(_mutex);
  const auto registered = _lengths.find(length);
  if (registered == _lengths.end()) {
    return;
  }
  if (--registered->second == 0) {
    _lengths.erase(registered);
    _writeBuffer->resize(longestLength());
  }
}

std::size_t VariableSession::historyLength() const {
  SessionLock lock(_mutex);
  return _writeBuffer->maxSize();
}

std::uint32_t VariableSession::longestLength() const {
  return _lengths.empty() ? 1u : std::max<std::uint32_t>(_lengths.begin()->first, 1u);
}

void VariableSession::pollHistory() {
  History history;
  {
    SessionLock lock(_mutex);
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
