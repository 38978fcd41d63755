#include "plugin/gui/VariableHistoryBuffer.h"

#include <cassert>

#include "tyk/core/Log.h"

namespace plugin {
namespace gui {

namespace {

const VariableHistoryBuffer::Variant& reportEmpty(const char* operation) {
  assert(!"value history is empty");
  tyk::core::Log::singleton() << "VariableHistoryBuffer::" << operation << "() called on an empty history\n";
  static const VariableHistoryBuffer::Variant none;
  return none;
}

} // namespace

boost::shared_ptr<VariableHistoryBuffer> VariableHistoryBuffer::create(std::size_t maxSize) {
  return boost::shared_ptr<VariableHistoryBuffer>(new VariableHistoryBuffer(maxSize));
}

VariableHistoryBuffer::VariableHistoryBuffer(std::size_t maxSize) : _maxSize(maxSize) {}

bool VariableHistoryBuffer::insert(const Variant& value) {
  bool dropped = false;
  // A history of one value (every variable that no view watches) is overwritten in place: the
  // deque would otherwise free and allocate a block of its own every few hundred writes.
  if (_values.size() == 1 && _maxSize <= 1) {
    _values.back() = value;
    return true;
  }
  if (!_values.empty() && _values.size() >= _maxSize) {
    _values.pop_front();
    dropped = true;
  }
  _values.push_back(value);
  return dropped;
}

void VariableHistoryBuffer::resize(std::size_t maxSize) {
  while (_values.size() > maxSize) {
    _values.pop_front();
  }
  _maxSize = maxSize;
}

const VariableHistoryBuffer::Variant& VariableHistoryBuffer::first() const {
  return _values.empty() ? reportEmpty("first") : _values.front();
}

const VariableHistoryBuffer::Variant& VariableHistoryBuffer::last() const {
  return _values.empty() ? reportEmpty("last") : _values.back();
}

void VariableHistoryBuffer::pop() {
  if (_values.empty()) {
    reportEmpty("pop");
    return;
  }
  _values.pop_front();
}

} // namespace gui
} // namespace plugin
