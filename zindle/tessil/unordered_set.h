#ifndef TESSIL_UNORDERED_SET_H
#define TESSIL_UNORDERED_SET_H

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <utility>

#include "tessil/InsertionOrder.h"

namespace util {

/// A sorted set that also remembers the order in which elements were first added. Finding, adding
/// and erasing take logarithmic time (see detail::InsertionOrder), so that a set of many elements,
/// such as the observables of an observer, empties in linear time.
template <class Key, class Compare = std::less<Key>, class Alloc = std::allocator<Key>,
          class OrderAlloc = std::allocator<typename std::set<Key, Compare, Alloc>::const_iterator>>
class unordered_set {
  typedef detail::InsertionOrder<typename std::set<Key, Compare, Alloc>::const_iterator, OrderAlloc>
      order_list;

public:
  typedef std::set<Key, Compare, Alloc> set_type;
  typedef Key key_type;
  typedef Key value_type;
  typedef typename set_type::size_type size_type;
  typedef typename set_type::iterator iterator;
  typedef typename set_type::const_iterator const_iterator;
  typedef typename order_list::list_type order_type;
  typedef typename order_list::const_place order_iterator;

  /// Sets of up to this many elements find an element's place in the order by walking it.
  static constexpr size_type indexFrom = order_list::indexFrom;

  unordered_set() = default;

  unordered_set(const unordered_set& other) : _set(other._set) { rebuildOrder(other); }

  // The stored positions belong to one set, so assignment must rebuild them.
  unordered_set& operator=(const unordered_set& other) {
    if (this != &other) {
      clear();
      _set = other._set;
      rebuildOrder(other);
    }
    return *this;
  }

  virtual ~unordered_set() = default;

  const_iterator begin() const { return _set.begin(); }
  const_iterator end() const { return _set.end(); }

  order_iterator beginInOrder() const { return _order.begin(); }
  order_iterator endInOrder() const { return _order.end(); }

  const_iterator find(const Key& key) const { return _set.find(key); }

  std::pair<const_iterator, bool> insert(const value_type& value) {
    std::pair<const_iterator, bool> result = _set.insert(value);
    if (result.second) {
      enterInOrder(_order.end(), result.first);
    }
    return result;
  }

  /// A new element goes before `hint` in the insertion order (at its end when `hint` is end()).
  const_iterator insert(const_iterator hint, const value_type& value) {
    const size_type before = _set.size();
    const_iterator inserted = _set.insert(hint, value);
    if (_set.size() == before) {
      return inserted;
    }
    enterInOrder(hint != _set.end() ? _order.placeOf(hint) : _order.end(), inserted);
    return inserted;
  }

  void erase(const_iterator position) {
    const auto at = _order.placeOf(position);
    if (at != _order.end()) {
      _order.forget(at);
    }
    _set.erase(position);
  }

  size_type erase(const Key& key) {
    const_iterator position = _set.find(key);
    if (position == _set.end()) {
      return 0;
    }
    erase(position);
    return 1;
  }

  size_type size() const { return _set.size(); }
  bool empty() const { return _set.empty(); }

  void clear() {
    _order.clear();
    _set.clear();
  }

  template <class K, class C, class A, class O>
  friend bool operator<(const unordered_set<K, C, A, O>& a, const unordered_set<K, C, A, O>& b);

private:
  /// Puts a new element of the set into the order before `at`; on failure the set forgets it.
  void enterInOrder(typename order_list::place at, const_iterator element) {
    try {
      _order.enter(at, element);
    } catch (...) {
      _set.erase(element);
      throw;
    }
  }

  void rebuildOrder(const unordered_set& other) {
    for (const const_iterator& position : other._order) {
      _order.enter(_order.end(), _set.find(*position));
    }
  }

  set_type _set;
  order_list _order;
};

/// Orders by content; the insertion order takes no part.
template <class K, class C, class A, class O>
bool operator<(const unordered_set<K, C, A, O>& a, const unordered_set<K, C, A, O>& b) {
  return a._set < b._set;
}

} // namespace util

#endif
