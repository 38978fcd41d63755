/*
 * Wraps an ordered std::map in a copy-on-write holder. Copying a Map copies only the pointer d;
 * const methods read the shared record directly. Methods that write, or that hand out a writable
 * iterator or reference, call detach() first, so that other sharers keep their entries.
 */
#ifndef TYK_CORE_MAP_H
#define TYK_CORE_MAP_H

#include <map>

#include "tyk/core/SharedBase.h"

namespace tyk {
namespace core {

/// Storage record of a Map: entries in ascending key order.
template <class K, class V>
class MapImpl {
public:
  MapImpl() {}
  // detach() copies a shared record through this constructor, so the first write costs a copy of
  // all entries.
  MapImpl(const MapImpl& other) : m(other.m) {}

  std::map<K, V> m;
};

/// Implicitly shared ordered map. Read-only keyed access never adds a key;
/// only the writable operator[] does. insert always replaces.
template <class K, class V>
class Map : private SharedBase<MapImpl<K, V>> {
  typedef SharedBase<MapImpl<K, V>> Base;
  using Base::d;

public:
  typedef typename std::map<K, V>::const_iterator const_iterator;
  typedef typename std::map<K, V>::iterator iterator;

  Map() : Base(new MapImpl<K, V>()) {}
  Map(const Map& other) : Base(other) {}
  Map& operator=(const Map& other) {
    Base::operator=(other);
    return *this;
  }
  virtual ~Map() {}

  int count() const { return static_cast<int>(d->m.size()); }
  int size() const { return count(); }
  bool isEmpty() const { return d->m.empty(); }

  bool contains(const K& key) const { return d->m.find(key) != d->m.end(); }
  // Does not detach, even on a writable map. Compare the result with constEnd(): the writable
  // end() may detach and then return an iterator into another record.
  const_iterator find(const K& key) const { return d->m.find(key); }
  const_iterator constFind(const K& key) const { return d->m.find(key); }
  V value(const K& key) const {
    const_iterator it = d->m.find(key);
    return it == d->m.end() ? V() : it->second;
  }
  V value(const K& key, const V& fallback) const {
    const_iterator it = d->m.find(key);
    return it == d->m.end() ? fallback : it->second;
  }
  const V operator[](const K& key) const { return value(key); }

  const_iterator begin() const { return d->m.begin(); }
  const_iterator end() const { return d->m.end(); }
  const_iterator constBegin() const { return d->m.begin(); }
  const_iterator constEnd() const { return d->m.end(); }
  iterator begin() {
    Base::detach();
    return d->m.begin();
  }
  iterator end() {
    Base::detach();
    return d->m.end();
  }

  // A missing key is added with a value-initialised V, so a new int entry starts at 0.
  V& operator[](const K& key) {
    Base::detach();
    return d->m[key];
  }
  iterator insert(const K& key, const V& value) {
    Base::detach();
    // std::map::insert leaves an existing entry as it is, so the old one has to go first for the
    // new value to take effect.
    if (d->m.find(key) != d->m.end()) {
      remove(key);
    }
    return d->m.insert(std::make_pair(key, value)).first;
  }
  /// Erases every entry whose key equals key; returns how many.
  int remove(const K& key) {
    Base::detach();
    int removed = 0;
    for (iterator it = d->m.begin(); it != d->m.end();) {
      if (it->first == key) {
        // erase returns the following entry; the erased iterator must not be advanced.
        it = d->m.erase(it);
        ++removed;
      } else {
        ++it;
      }
    }
    return removed;
  }
  iterator erase(iterator pos) {
    Base::detach();
    return d->m.erase(pos);
  }
  void clear() {
    Base::detach();
    d->m.clear();
  }
};

} // namespace core
} // namespace tyk

#endif
