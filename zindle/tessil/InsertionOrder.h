#ifndef TESSIL_INSERTIONORDER_H
#define TESSIL_INSERTIONORDER_H

#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>

namespace util {
namespace detail {

/// The insertion order of a sorted container's elements: a list of their positions in the
/// container, with a hashed index from an element's address to its place in the list, so that
/// finding an element's place and erasing it take constant time and a container of many elements
/// empties in linear time. The index is made only once the list holds more than indexFrom places:
/// most containers (the observers of one role, the connectors of one unit) hold a few elements, and
/// an index for each of them would cost more memory than the elements themselves.
template <class Position, class Alloc> class InsertionOrder {
public:
  typedef std::list<Position, Alloc> list_type;
  typedef typename list_type::iterator place;
  typedef typename list_type::const_iterator const_place;

  /// Orders of up to this many places find an element's place by walking the list.
  static constexpr std::size_t indexFrom = 8;

  InsertionOrder() = default;
  InsertionOrder(const InsertionOrder&) = delete;
  InsertionOrder& operator=(const InsertionOrder&) = delete;

  const_place begin() const { return _places.begin(); }
  const_place end() const { return _places.end(); }
  place end() { return _places.end(); }
  std::size_t size() const { return _places.size(); }

  /// Where the element at `position` stands; end() when it is not in the order.
  place placeOf(const Position& position) {
    if (_index) {
      const auto found = _index->find(&*position);
      return found != _index->end() ? found->second : _places.end();
    }
    for (auto at = _places.begin(); at != _places.end(); ++at) {
      if (*at == position) {
        return at;
      }
    }
    return _places.end();
  }

  /// Puts `position` before `at`; when that fails, the order is as before and the error passes on.
  void enter(place at, const Position& position) {
    const place entered = _places.insert(at, position);
    try {
      if (_index) {
        _index->emplace(&*position, entered);
      } else if (_places.size() > indexFrom) {
        makeIndex();
      }
    } catch (...) {
      _places.erase(entered);
      throw;
    }
  }

  /// Takes a place out of the order (one placeOf found).
  void forget(place at) {
    if (_index) {
      _index->erase(&**at);
    }
    _places.erase(at);
  }

  void clear() {
    _index.reset();
    _places.clear();
  }

  /// Places and index follow their elements into the other order.
  void swap(InsertionOrder& other) {
    _places.swap(other._places);
    _index.swap(other._index);
  }

private:
  typedef std::unordered_map<const void*, place> index_type;

  void makeIndex() {
    std::unique_ptr<index_type> index(new index_type);
    index->reserve(_places.size());
    for (auto at = _places.begin(); at != _places.end(); ++at) {
      index->emplace(&**at, at);
    }
    _index = std::move(index);
  }

  list_type _places;
  /// Where each element stands in the list, by its address in the container; made once the list
  /// grew beyond indexFrom places.
  std::unique_ptr<index_type> _index;
};

} // namespace detail
} // namespace util

#endif
