#ifndef TESSIL_OBSERVER_POINTERSET_H
#define TESSIL_OBSERVER_POINTERSET_H

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace util {
namespace observer {

/// A set of pointers that iterates in the order of insertion: the registrations of an observable
/// and the observables of an observer. Most such sets hold one or two elements, some (the
/// observers of a data type, the observables of a model) hundreds of thousands, so a small set is
/// a plain array searched by walking it, and a set that grows beyond indexFrom elements gets a
/// hashed index of their places. There an erased element leaves a hole that iteration skips; the
/// holes are squeezed out once they outnumber the elements, so every operation stays constant in
/// the amortised mean. A null pointer is never an element.
///
/// Erasing or inserting invalidates iterators; callers that change a set while they walk it walk a
/// copy.
template <class T> class PointerSet {
public:
  /// Sets of up to this many elements are searched by walking them.
  static constexpr std::size_t indexFrom = 8;

  class const_iterator {
  public:
    typedef std::forward_iterator_tag iterator_category;
    typedef T* value_type;
    typedef std::ptrdiff_t difference_type;
    typedef T* const* pointer;
    typedef T* reference;

    const_iterator() = default;
    T* operator*() const { return *_at; }
    const_iterator& operator++() {
      ++_at;
      skipHoles();
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator& other) const { return _at == other._at; }
    bool operator!=(const const_iterator& other) const { return _at != other._at; }

  private:
    friend class PointerSet;
    const_iterator(T* const* at, T* const* end) : _at(at), _end(end) { skipHoles(); }
    void skipHoles() {
      while (_at != _end && *_at == nullptr) {
        ++_at;
      }
    }
    T* const* _at = nullptr;
    T* const* _end = nullptr;
  };

  PointerSet() = default;
  PointerSet(const PointerSet& other) : _items(other.begin(), other.end()) {
    if (_items.size() > indexFrom) {
      makeIndex();
    }
  }
  PointerSet& operator=(const PointerSet& other) {
    if (this != &other) {
      PointerSet copy(other);
      swap(copy);
    }
    return *this;
  }
  PointerSet(PointerSet&&) noexcept = default;
  PointerSet& operator=(PointerSet&&) noexcept = default;

  void swap(PointerSet& other) noexcept {
    _items.swap(other._items);
    _index.swap(other._index);
  }

  const_iterator begin() const { return const_iterator(_items.data(), _items.data() + _items.size()); }
  const_iterator end() const {
    T* const* end = _items.data() + _items.size();
    return const_iterator(end, end);
  }

  std::size_t size() const { return _index ? _index->size() : _items.size(); }
  bool empty() const { return size() == 0; }

  bool contains(T* element) const {
    if (_index) {
      return _index->find(element) != _index->end();
    }
    for (T* item : _items) {
      if (item == element) {
        return true;
      }
    }
    return false;
  }

  /// Appends the element; false, changing nothing, when it is there already.
  bool insert(T* element) {
    if (contains(element)) {
      return false;
    }
    _items.push_back(element);
    if (_index) {
      try {
        _index->emplace(element, _items.size() - 1);
      } catch (...) {
        _items.pop_back();
        throw;
      }
    } else if (_items.size() > indexFrom) {
      makeIndex();
    }
    return true;
  }

  /// Removes the element; the number removed (0 or 1).
  std::size_t erase(T* element) {
    if (!_index) {
      for (auto at = _items.begin(); at != _items.end(); ++at) {
        if (*at == element) {
          _items.erase(at);
          return 1;
        }
      }
      return 0;
    }
    const auto place = _index->find(element);
    if (place == _index->end()) {
      return 0;
    }
    _items[place->second] = nullptr;
    _index->erase(place);
    if (_items.size() > 2 * _index->size() + indexFrom) {
      squeeze();
    }
    return 1;
  }

  void clear() {
    _index.reset();
    std::vector<T*>().swap(_items);
  }

private:
  typedef std::unordered_map<T*, std::size_t> Index;

  void makeIndex() {
    std::unique_ptr<Index> index(new Index);
    index->reserve(_items.size());
    for (std::size_t at = 0; at < _items.size(); ++at) {
      if (_items[at] != nullptr) {
        index->emplace(_items[at], at);
      }
    }
    _index = std::move(index);
  }

  /// Closes the holes, keeping the order; a set that shrank to a few elements drops its index.
  void squeeze() {
    std::vector<T*> items;
    items.reserve(_index->size());
    for (T* item : _items) {
      if (item != nullptr) {
        items.push_back(item);
      }
    }
    _items.swap(items);
    if (_items.size() <= indexFrom) {
      _index.reset();
      return;
    }
    for (std::size_t at = 0; at < _items.size(); ++at) {
      (*_index)[_items[at]] = at;
    }
  }

  /// The elements in insertion order; with an index, erased ones leave null holes.
  std::vector<T*> _items;
  /// Each element's place in _items, once the set grew beyond indexFrom elements.
  std::unique_ptr<Index> _index;
};

} // namespace observer
} // namespace util

#endif
