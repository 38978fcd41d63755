#ifndef TESSIL_OBSERVER_POINTERSET_H
#define TESSIL_OBSERVER_POINTERSET_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>

namespace util {
namespace observer {

/// A set of pointers that iterates in the order of insertion: the registrations of an observable
/// and the observables of an observer. Most such sets hold one or two elements, some (the
/// observers of a data type, the observables of a model) hundreds of thousands, and there are
/// several per observable, so the set is one pointer to a block that holds the elements in order
/// (none while it is empty). A small set is searched by walking it; a set that grows beyond
/// indexFrom elements gets an index of their places: an open-addressing table of positions with
/// linear probing, at most half full. There an erased element leaves a hole that iteration skips;
/// the holes are squeezed out once they outnumber the elements, so every operation stays constant
/// in the amortised mean. A null pointer is never an element.
///
/// Erasing or inserting invalidates iterators; callers that change a set while they walk it walk a
/// copy. Inserting gives the strong guarantee (a failed allocation changes nothing); erasing never
/// allocates.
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

  PointerSet() noexcept = default;
  PointerSet(const PointerSet& other) {
    const std::size_t count = other.size();
    if (count == 0) {
      return;
    }
    Block* const block = allocateBlock(count);
    T** out = block->items();
    for (T* element : other) {
      *out++ = element;
    }
    block->used = static_cast<std::uint32_t>(count);
    if (count > indexFrom) {
      try {
        block->index = makeIndex(block->items(), block->used, count);
      } catch (...) {
        ::operator delete(block);
        throw;
      }
    }
    _block = block;
  }
  PointerSet& operator=(const PointerSet& other) {
    if (this != &other) {
      PointerSet copy(other);
      swap(copy);
    }
    return *this;
  }
  PointerSet(PointerSet&& other) noexcept : _block(other._block) { other._block = nullptr; }
  PointerSet& operator=(PointerSet&& other) noexcept {
    if (this != &other) {
      PointerSet taken(std::move(other));
      swap(taken);
    }
    return *this;
  }
  ~PointerSet() { clear(); }

  void swap(PointerSet& other) noexcept { std::swap(_block, other._block); }

  const_iterator begin() const {
    if (_block == nullptr) {
      return const_iterator();
    }
    T* const* items = _block->items();
    return const_iterator(items, items + _block->used);
  }
  const_iterator end() const {
    if (_block == nullptr) {
      return const_iterator();
    }
    T* const* end = _block->items() + _block->used;
    return const_iterator(end, end);
  }

  std::size_t size() const {
    if (_block == nullptr) {
      return 0;
    }
    return _block->index != nullptr ? _block->index->count : _block->used;
  }
  bool empty() const { return size() == 0; }

  bool contains(T* element) const {
    if (_block == nullptr) {
      return false;
    }
    if (_block->index != nullptr) {
      return findSlot(*_block, element) != NoSlot;
    }
    T* const* items = _block->items();
    for (std::uint32_t at = 0; at < _block->used; ++at) {
      if (items[at] == element) {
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
    const std::size_t count = size() + 1;
    // Every allocation comes before the first change, so that a failed one leaves the set as it was.
    if (_block == nullptr || _block->used == _block->capacity) {
      grow();
    }
    Block& block = *_block;
    if (block.index != nullptr) {
      if (2 * count > slotCount(*block.index)) {
        Index* const larger = makeIndex(block.items(), block.used, count);
        ::operator delete(block.index);
        block.index = larger;
      }
    } else if (count > indexFrom) {
      block.index = makeIndex(block.items(), block.used, count);
    }
    const std::uint32_t place = block.used;
    block.items()[place] = element;
    ++block.used;
    if (block.index != nullptr) {
      enter(*block.index, element, place);
      block.index->count = static_cast<std::uint32_t>(count);
    }
    return true;
  }

  /// Removes the element; the number removed (0 or 1).
  std::size_t erase(T* element) {
    if (_block == nullptr) {
      return 0;
    }
    Block& block = *_block;
    T** const items = block.items();
    if (block.index == nullptr) {
      for (std::uint32_t at = 0; at < block.used; ++at) {
        if (items[at] == element) {
          std::memmove(items + at, items + at + 1, (block.used - at - 1) * sizeof(T*));
          --block.used;
          return 1;
        }
      }
      return 0;
    }
    Index& index = *block.index;
    const std::uint32_t slot = findSlot(block, element);
    if (slot == NoSlot) {
      return 0;
    }
    items[index.table()[slot] - 1] = nullptr;
    vacate(block, slot);
    --index.count;
    // Holes at the end are no holes: the next insertion takes their place.
    while (block.used > 0 && items[block.used - 1] == nullptr) {
      --block.used;
    }
    if (block.used > 2 * index.count + indexFrom) {
      squeeze();
    }
    return 1;
  }

  void clear() noexcept {
    if (_block != nullptr) {
      ::operator delete(_block->index);
      ::operator delete(_block);
      _block = nullptr;
    }
  }

private:
  /// The positions of the elements of an indexed set, by their pointers' hash: each slot holds an
  /// element's place in the block plus one, or 0 when it is free.
  struct Index {
    std::uint32_t count; // elements in the set
    std::uint32_t bits;  // the table has 2^bits slots
    std::uint32_t* table() { return reinterpret_cast<std::uint32_t*>(this + 1); }
    const std::uint32_t* table() const { return reinterpret_cast<const std::uint32_t*>(this + 1); }
  };

  /// The elements in insertion order (erased ones leave null holes once there is an index),
  /// after a header.
  struct Block {
    std::uint32_t used;     // places taken, holes included
    std::uint32_t capacity; // places there are
    Index* index;           // null while the set is small
    T** items() { return reinterpret_cast<T**>(this + 1); }
    T* const* items() const { return reinterpret_cast<T* const*>(this + 1); }
  };

  static constexpr std::uint32_t NoSlot = ~std::uint32_t(0);

  static std::uint32_t slotCount(const Index& index) { return std::uint32_t(1) << index.bits; }

  /// Fibonacci hashing: the high bits of the product spread pointers that lie a fixed stride apart.
  static std::uint32_t home(const T* element, std::uint32_t bits) {
    const std::uint64_t product = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(element)) *
                                  UINT64_C(0x9E3779B97F4A7C15);
    return static_cast<std::uint32_t>(product >> (64 - bits));
  }

  static Block* allocateBlock(std::size_t capacity) {
    Block* const block = static_cast<Block*>(::operator new(sizeof(Block) + capacity * sizeof(T*)));
    block->used = 0;
    block->capacity = static_cast<std::uint32_t>(capacity);
    block->index = nullptr;
    return block;
  }

  /// Doubles the room for elements, keeping them and the index.
  void grow() {
    const std::size_t capacity = _block == nullptr ? 1 : 2 * static_cast<std::size_t>(_block->capacity);
    Block* const larger = allocateBlock(capacity);
    if (_block != nullptr) {
      std::memcpy(larger->items(), _block->items(), _block->used * sizeof(T*));
      larger->used = _block->used;
      larger->index = _block->index;
      ::operator delete(_block);
    }
    _block = larger;
  }

  /// The table size (as a power of two) that holds count elements at most half full.
  static std::uint32_t bitsFor(std::size_t count) {
    std::uint32_t bits = 4;
    while ((std::size_t(1) << bits) < 2 * count) {
      ++bits;
    }
    return bits;
  }

  /// An index of the elements among items[0, used) with room for count elements at most half full.
  static Index* makeIndex(T* const* items, std::uint32_t used, std::size_t count) {
    const std::uint32_t bits = bitsFor(count);
    const std::size_t size = std::size_t(1) << bits;
    Index* const index = static_cast<Index*>(::operator new(sizeof(Index) + size * sizeof(std::uint32_t)));
    index->bits = bits;
    fill(*index, items, used);
    return index;
  }

  /// Clears the table and enters every element among items[0, used).
  static void fill(Index& index, T* const* items, std::uint32_t used) {
    std::memset(index.table(), 0, slotCount(index) * sizeof(std::uint32_t));
    std::uint32_t count = 0;
    for (std::uint32_t at = 0; at < used; ++at) {
      if (items[at] != nullptr) {
        enter(index, items[at], at);
        ++count;
      }
    }
    index.count = count;
  }

  static void enter(Index& index, T* element, std::uint32_t place) {
    const std::uint32_t mask = slotCount(index) - 1;
    std::uint32_t* const table = index.table();
    std::uint32_t slot = home(element, index.bits);
    while (table[slot] != 0) {
      slot = (slot + 1) & mask;
    }
    table[slot] = place + 1;
  }

  static std::uint32_t findSlot(const Block& block, const T* element) {
    const Index& index = *block.index;
    const std::uint32_t mask = slotCount(index) - 1;
    const std::uint32_t* const table = index.table();
    T* const* items = block.items();
    for (std::uint32_t slot = home(element, index.bits);; slot = (slot + 1) & mask) {
      const std::uint32_t entry = table[slot];
      if (entry == 0) {
        return NoSlot;
      }
      if (items[entry - 1] == element) {
        return slot;
      }
    }
  }

  /// Frees a slot and moves later entries of its run back, so that every entry stays reachable
  /// from its home slot without markers for erased ones.
  static void vacate(Block& block, std::uint32_t slot) {
    Index& index = *block.index;
    const std::uint32_t mask = slotCount(index) - 1;
    std::uint32_t* const table = index.table();
    T* const* items = block.items();
    std::uint32_t hole = slot;
    for (std::uint32_t next = (hole + 1) & mask; table[next] != 0; next = (next + 1) & mask) {
      const std::uint32_t wanted = home(items[table[next] - 1], index.bits);
      // The entry may move to the freed slot when its home does not lie cyclically in (hole, next].
      const bool homeBetween = hole <= next ? (hole < wanted && wanted <= next) : (hole < wanted || wanted <= next);
      if (!homeBetween) {
        table[hole] = table[next];
        hole = next;
      }
    }
    table[hole] = 0;
  }

  /// Closes the holes, keeping the order; a set that shrank to a few elements drops its index.
  void squeeze() {
    Block& block = *_block;
    T** const items = block.items();
    std::uint32_t kept = 0;
    for (std::uint32_t at = 0; at < block.used; ++at) {
      if (items[at] != nullptr) {
        items[kept++] = items[at];
      }
    }
    block.used = kept;
    if (kept <= indexFrom) {
      ::operator delete(block.index);
      block.index = nullptr;
    } else if (slotCount(*block.index) > 8 * static_cast<std::size_t>(kept)) {
      shrinkIndex(block, kept);
    } else {
      fill(*block.index, items, kept);
    }
    // A set that lost most of its elements gives their room back when the allocator has a smaller
    // block at hand; otherwise it keeps the large one (erasing must not fail).
    if (block.capacity > 4 * static_cast<std::size_t>(kept) + indexFrom) {
      void* const memory = ::operator new(sizeof(Block) + 2 * kept * sizeof(T*), std::nothrow);
      if (memory != nullptr) {
        Block* const smaller = static_cast<Block*>(memory);
        smaller->used = kept;
        smaller->capacity = 2 * kept;
        smaller->index = block.index;
        std::memcpy(smaller->items(), items, kept * sizeof(T*));
        ::operator delete(_block);
        _block = smaller;
      }
    }
  }

  /// Replaces a mostly empty index by one of the right size, or refills it where memory is short.
  static void shrinkIndex(Block& block, std::uint32_t count) {
    const std::uint32_t bits = bitsFor(count);
    void* const memory = ::operator new(sizeof(Index) + (std::size_t(1) << bits) * sizeof(std::uint32_t), std::nothrow);
    if (memory == nullptr) {
      fill(*block.index, block.items(), block.used);
      return;
    }
    Index* const smaller = static_cast<Index*>(memory);
    smaller->bits = bits;
    fill(*smaller, block.items(), block.used);
    ::operator delete(block.index);
    block.index = smaller;
  }

  Block* _block = nullptr;
};

} // namespace observer
} // namespace util

#endif
