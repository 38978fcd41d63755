#ifndef PLUGIN_GUI_VARIABLEHISTORYBUFFER_H
#define PLUGIN_GUI_VARIABLEHISTORYBUFFER_H

#include <cstddef>
#include <deque>

#include <boost/shared_ptr.hpp>

#include "tyk/core/variant/Variant.h"

namespace plugin {
namespace gui {

/// The recent values of one variable, oldest first, at most maxSize() of them; a buffer of maximum
/// size 0 still keeps the newest value. Shared between the host that fills it and the bundle that
/// hands it to a widget. Takes no locks.
class VariableHistoryBuffer {
public:
  typedef tyk::core::variant::Variant Variant;
  typedef std::deque<Variant>::const_iterator const_iterator;

  static boost::shared_ptr<VariableHistoryBuffer> create(std::size_t maxSize);

  /// Appends the value as the newest; true when the oldest had to go to make room.
  bool insert(const Variant& value);
  /// Drops the oldest values until at most maxSize remain, then keeps maxSize.
  void resize(std::size_t maxSize);

  // Callers check empty() first. On an empty buffer these are reported (an assertion in debug
  // builds, a core log line otherwise) and touch nothing: first() and last() then give an empty
  // value, pop() does nothing.
  const Variant& first() const;
  const Variant& last() const;
  void pop();

  bool empty() const { return _values.empty(); }
  std::size_t size() const { return _values.size(); }
  std::size_t maxSize() const { return _maxSize; }

  /// The first of the newest n values, so that iterating to end() runs over them from older to
  /// newer; 0 or n >= size() starts at the oldest.
  const_iterator begin(std::size_t n = 0) const {
    return (n == 0 || n >= _values.size()) ? _values.begin() : _values.end() - static_cast<std::ptrdiff_t>(n);
  }
  const_iterator end() const { return _values.end(); }

private:
  explicit VariableHistoryBuffer(std::size_t maxSize);

  std::deque<Variant> _values;
  std::size_t _maxSize;
};

} // namespace gui
} // namespace plugin

#endif
