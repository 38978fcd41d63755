#ifndef TESSIL_UNORDERED_SET_H
#define TESSIL_UNORDERED_SET_H

#include <functional>
#include <list>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>

namespace util {

/// A sorted set that also remembers the order in which elements were first added. Finding, adding
/// and erasing take logarithmic time (the order is a list with a hashed index of its positions), so
/// that a set of many elements, such as the observables of an observer, empties in linear time.
/// The index is made only once the set holds more than indexFrom elements: most sets (the
/// observers of one role of one observable) hold one or two, and an index for each of them would
/// cost more memory than the elements themselves.
template <class Key, class Compare = std::less<Key>, class Alloc = std::allocator<Key>,
          class OrderAlloc = std::allocator<typename std::set<Key, Compare, Alloc>::const_iterator>>
class unordered_set {
public:
  typedef std::set<Key, Compare, Alloc> set_type;
  typedef Key key_type;
  typedef Key value_type;
  typedef typename set_type::size_type size_type;
  typedef typename set_type::iterator iterator;
  typedef typename set_type::const_iterator const_iterator;
  typedef std::list<const_iterator, OrderAlloc> order_type;
  typedef typename order_type::const_iterator order_iterator;

  /// Sets of up to this many elements find an element's place in the order by walking it.
  static constexpr size_type indexFrom = 8;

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
    typename order_type::iterator at = _order.end();
    if (hint != _set.end()) {
      at = placeOf(hint);
    }
    enterInOrder(at, inserted);
    return inserted;
  }

  void erase(const_iterator position) {
    const typename order_type::iterator at = placeOf(position);
    if (at != _order.end()) {
      if (_positions) {
        _positions->erase(&*position);
      }
      _order.erase(at);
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
    _positions.reset();
    _order.clear();
    _set.clear();
  }

  template <class K, class C, class A, class O>
  friend bool operator<(const unordered_set<K, C, A, O>& a, const unordered_set<K, C, A, O>& b);

private:
  typedef std::unordered_map<const Key*, typename order_type::iterator> index_type;

  /// Where the element of the set stands in the order; the order's end when it is not there.
  typename order_type::iterator placeOf(const_iterator element) {
    if (_positions) {
      const auto position = _positions->find(&*element);
      return position != _positions->end() ? position->second : _order.end();
    }
    for (auto at = _order.begin(); at != _order.end(); ++at) {
      if (*at == element) {
        return at;
      }
    }
    return _order.end();
  }

  /// Puts a new element of the set into the order before `at`; on failure the set forgets it.
  void enterInOrder(typename order_type::iterator at, const_iterator element) {
    try {
      const typename order_type::iterator entered = _order.insert(at, element);
      try {
        if (_positions) {
          _positions->emplace(&*element, entered);
        } else if (_order.size() > indexFrom) {
          makeIndex();
        }
      } catch (...) {
        _order.erase(entered);
        throw;
      }
    } catch (...) {
      _set.erase(element);
      throw;
    }
  }

  /// Indexes every element of the order.
  void makeIndex() {
    std::unique_ptr<index_type> index(new index_type);
    index->reserve(_order.size());
    for (auto at = _order.begin(); at != _order.end(); ++at) {
      index->emplace(&**at, at);
    }
    _positions = std::move(index);
  }

  void rebuildOrder(const unordered_set& other) {
    for (const const_iterator& position : other._order) {
      _order.insert(_order.end(), _set.find(*position));
    }
    if (_order.size() > indexFrom) {
      makeIndex();
    }
  }

  set_type _set;
  order_type _order;
  /// Where each element of the set stands in the order, by the element's address in the set; made
  /// once the set grew beyond indexFrom elements.
  std::unique_ptr<index_type> _positions;
};

/// Orders by content; the insertion order takes no part.
template <class K, class C, class A, class O>
bool operator<(const unordered_set<K, C, A, O>& a, const unordered_set<K, C, A, O>& b) {
  return a._set < b._set;
}

} // namespace util

#endif
