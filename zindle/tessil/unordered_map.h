#ifndef TESSIL_UNORDERED_MAP_H
#define TESSIL_UNORDERED_MAP_H

#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include "tessil/InsertionOrder.h"

namespace util {

/// A sorted map that also remembers the order in which keys were first added.
/// Key order serves look-ups; insertion order serves everything that is shown or written.
/// Finding, adding and erasing take logarithmic time (see detail::InsertionOrder), so that a map
/// of many entries, such as the bound variants of a device in a project of many diagrams, empties
/// in linear time.
template <class Key, class T, class Compare = std::less<Key>,
          class Alloc = std::allocator<std::pair<const Key, T>>,
          class OrderAlloc = std::allocator<typename std::map<Key, T, Compare, Alloc>::iterator>>
class unordered_map {
  typedef detail::InsertionOrder<typename std::map<Key, T, Compare, Alloc>::iterator, OrderAlloc> order_list;

public:
  typedef std::map<Key, T, Compare, Alloc> map_type;
  typedef Key key_type;
  typedef T mapped_type;
  typedef typename map_type::value_type value_type;
  typedef typename map_type::size_type size_type;
  typedef typename map_type::iterator iterator;
  typedef typename map_type::const_iterator const_iterator;
  typedef typename order_list::list_type order_type;
  typedef typename order_list::const_place order_iterator;

  /// Maps of up to this many entries find an entry's place in the order by walking it.
  static constexpr size_type indexFrom = order_list::indexFrom;

  unordered_map() = default;

  unordered_map(const unordered_map& other) : _map(other._map) { rebuildOrder(other); }

  unordered_map& operator=(const unordered_map& other) {
    if (this != &other) {
      clear();
      _map = other._map;
      rebuildOrder(other);
    }
    return *this;
  }

  virtual ~unordered_map() = default;

  iterator begin() { return _map.begin(); }
  iterator end() { return _map.end(); }
  const_iterator begin() const { return _map.begin(); }
  const_iterator end() const { return _map.end(); }

  order_iterator beginInOrder() const { return _order.begin(); }
  order_iterator endInOrder() const { return _order.end(); }

  iterator find(const Key& key) { return _map.find(key); }
  const_iterator find(const Key& key) const { return _map.find(key); }

  T& operator[](const Key& key) {
    const iterator found = _map.find(key);
    if (found != _map.end()) {
      return found->second;
    }
    const iterator added =
        _map.emplace_hint(found, std::piecewise_construct, std::forward_as_tuple(key), std::tuple<>());
    enterInOrder(_order.end(), added);
    return added->second;
  }

  std::pair<iterator, bool> insert(const value_type& value) {
    std::pair<iterator, bool> result = _map.insert(value);
    if (result.second) {
      enterInOrder(_order.end(), result.first);
    }
    return result;
  }

  /// A new entry goes before `hint` in the insertion order (at its end when `hint` is end()).
  iterator insert(iterator hint, const value_type& value) {
    const size_type before = _map.size();
    iterator inserted = _map.insert(hint, value);
    if (_map.size() == before) {
      return inserted;
    }
    enterInOrder(hint != _map.end() ? _order.placeOf(hint) : _order.end(), inserted);
    return inserted;
  }

  void insert(order_iterator first, order_iterator last) {
    for (; first != last; ++first) {
      insert(**first);
    }
  }

  void erase(iterator position) {
    const auto at = _order.placeOf(position);
    if (at != _order.end()) {
      _order.forget(at);
    }
    _map.erase(position);
  }

  size_type erase(const Key& key) {
    iterator position = _map.find(key);
    if (position == _map.end()) {
      return 0;
    }
    erase(position);
    return 1;
  }

  size_type size() const { return _map.size(); }
  bool empty() const { return _map.empty(); }

  /// Exchanges the contents; iterators stay valid and follow their elements.
  void swap(unordered_map& other) {
    _map.swap(other._map);
    _order.swap(other._order);
  }

  void clear() {
    _order.clear();
    _map.clear();
  }

  template <class K, class V, class C, class A, class O>
  friend bool operator<(const unordered_map<K, V, C, A, O>& a, const unordered_map<K, V, C, A, O>& b);

private:
  /// Puts a new entry of the map into the order before `at`; on failure the map forgets it.
  void enterInOrder(typename order_list::place at, iterator position) {
    try {
      _order.enter(at, position);
    } catch (...) {
      _map.erase(position);
      throw;
    }
  }

  void rebuildOrder(const unordered_map& other) {
    for (const iterator& position : other._order) {
      _order.enter(_order.end(), _map.find(position->first));
    }
  }

  map_type _map;
  order_list _order;
};

/// Orders by content in key order; the insertion order takes no part.
template <class K, class V, class C, class A, class O>
bool operator<(const unordered_map<K, V, C, A, O>& a, const unordered_map<K, V, C, A, O>& b) {
  return a._map < b._map;
}

} // namespace util

#endif
