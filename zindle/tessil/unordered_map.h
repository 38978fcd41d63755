#ifndef TESSIL_UNORDERED_MAP_H
#define TESSIL_UNORDERED_MAP_H

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace util {

/// A sorted map that also remembers the order in which keys were first added.
/// Key order serves look-ups; insertion order serves everything that is shown or written.
template <class Key, class T, class Compare = std::less<Key>,
          class Alloc = std::allocator<std::pair<const Key, T>>,
          class OrderAlloc = std::allocator<typename std::map<Key, T, Compare, Alloc>::iterator>>
class unordered_map {
public:
  typedef std::map<Key, T, Compare, Alloc> map_type;
  typedef Key key_type;
  typedef T mapped_type;
  typedef typename map_type::value_type value_type;
  typedef typename map_type::size_type size_type;
  typedef typename map_type::iterator iterator;
  typedef typename map_type::const_iterator const_iterator;
  typedef std::vector<iterator, OrderAlloc> order_type;
  typedef typename order_type::const_iterator order_iterator;

  unordered_map() = default;

  unordered_map(const unordered_map& other) : _map(other._map) { rebuildOrder(other); }

  unordered_map& operator=(const unordered_map& other) {
    if (this != &other) {
      _map = other._map;
      _order.clear();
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
    const bool absent = _map.find(key) == _map.end();
    T& value = _map[key];
    if (absent) {
      _order.push_back(_map.find(key));
    }
    return value;
  }

  std::pair<iterator, bool> insert(const value_type& value) {
    std::pair<iterator, bool> result = _map.insert(value);
    if (result.second) {
      appendOrErase(result.first);
    }
    return result;
  }

  iterator insert(iterator hint, const value_type& value) {
    const size_type before = _map.size();
    iterator inserted = _map.insert(hint, value);
    if (_map.size() == before) {
      return inserted;
    }
    typename order_type::iterator at = std::find(_order.begin(), _order.end(), hint);
    try {
      _order.insert(at, inserted);
    } catch (...) {
      _map.erase(inserted);
      throw;
    }
    return inserted;
  }

  void insert(order_iterator first, order_iterator last) {
    for (; first != last; ++first) {
      insert(**first);
    }
  }

  void erase(iterator position) {
    typename order_type::iterator at = std::find(_order.begin(), _order.end(), position);
    if (at != _order.end()) {
      _order.erase(at);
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
  void rebuildOrder(const unordered_map& other) {
    _order.reserve(other._order.size());
    for (const iterator& position : other._order) {
      _order.push_back(_map.find(position->first));
    }
  }

  // Keeps the invariant (one order entry per element) if the append fails.
  void appendOrErase(iterator position) {
    try {
      _order.push_back(position);
    } catch (...) {
      _map.erase(position);
      throw;
    }
  }

  map_type _map;
  order_type _order;
};

/// Orders by content in key order; the insertion order takes no part.
template <class K, class V, class C, class A, class O>
bool operator<(const unordered_map<K, V, C, A, O>& a, const unordered_map<K, V, C, A, O>& b) {
  return a._map < b._map;
}

} // namespace util

#endif
