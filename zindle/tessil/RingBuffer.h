#ifndef TESSIL_RINGBUFFER_H
#define TESSIL_RINGBUFFER_H

#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <type_traits>

#include <boost/container/small_vector.hpp>

#include "tessil/thread/LightRecursiveMutex.h"

namespace util {

/// The mutex of a ring whose owner orders every use of it by other means (one thread at a time, or
/// a lock of its own around the ring): it locks nothing and costs nothing.
struct NoMutex {
  void lock() {}
  bool try_lock() { return true; }
  void unlock() {}
};

/// Fixed-size circular buffer; every operation holds the buffer's mutex, a LightRecursiveMutex
/// unless the owner names another type (NoMutex for a ring it orders itself).
///
/// The read index names the slot just before the oldest element, so on a full
/// buffer top() is the newest element. That is how a port keeps its current
/// value: fill it, then pop() and push() for every new value.
///
/// top() and pop() return copies: a reference into a slot would race with a
/// push from another thread that overwrites the slot. A pop() and the push()
/// after it are two operations: a reader in between sees the oldest element,
/// or an empty buffer when n is 1.
///
/// Broken preconditions throw std::logic_error with the failed condition as
/// text, before anything changes.
template <typename T, typename Mutex = LightRecursiveMutex> class RingBuffer {
public:
  explicit RingBuffer(std::uint32_t n) : _slots(checkedSize(n)), _size(n), _read(n - 1) {}
  RingBuffer(const RingBuffer&) = delete;
  RingBuffer& operator=(const RingBuffer&) = delete;

  void push(const T& value) {
    Lock lock(_mutex);
    // The counts are read under the lock already held: no second lock.
    if (!(_count != _size)) {
      throw std::logic_error("!isFull ()");
    }
    _slots[_write] = value;
    ++_count;
    _write = (_write + 1) % _size;
  }

  T pop() {
    Lock lock(_mutex);
    if (!(_count != 0)) {
      throw std::logic_error("!isEmpty ()");
    }
    const std::uint32_t at = _read;
    _read = (_read + 1) % _size;
    --_count;
    return _slots[at];
  }

  /// pop() and then push(value) as one operation under one lock, without
  /// copying the popped element out: how a port takes a new value.
  void popPush(const T& value) {
    Lock lock(_mutex);
    if (!(_count != 0)) {
      throw std::logic_error("!isEmpty ()");
    }
    _read = _read + 1 == _size ? 0 : _read + 1;
    _slots[_write] = value;
    _write = _write + 1 == _size ? 0 : _write + 1;
  }

  T top() const {
    Lock lock(_mutex);
    if (!(_count != 0)) {
      throw std::logic_error("!isEmpty ()");
    }
    return _slots[_read];
  }

  /// Empties the buffer; the slots keep their values.
  void clear() {
    Lock lock(_mutex);
    _read = _size - 1;
    _write = 0;
    _count = 0;
  }

  bool isEmpty() const {
    Lock lock(_mutex);
    return _count == 0;
  }

  bool isFull() const {
    Lock lock(_mutex);
    return _count == _size;
  }

  std::uint32_t getSize() const { return _size; }

  /// top() in place, neither copied nor locked, while the buffer is full (the newest element
  /// pushed, as a port keeps it); null otherwise. Only for a ring without a mutex of its own, whose
  /// owner orders every use: the element stays until the ring is next changed.
  const T* newestInPlace() const {
    static_assert(std::is_same<Mutex, NoMutex>::value, "a ring with a mutex hands out copies only");
    return _count == _size ? &_slots[_read] : nullptr;
  }

private:
  using Lock = std::lock_guard<Mutex>;

  static std::uint32_t checkedSize(std::uint32_t n) {
    if (!(n > 0)) {
      throw std::logic_error("n > 0");
    }
    return n;
  }

  // A ring of one slot (every port of one value) keeps it inside the buffer, beside the indices.
  boost::container::small_vector<T, 1> _slots;
  std::uint32_t _size;
  std::uint32_t _read;
  std::uint32_t _write = 0;
  std::uint32_t _count = 0;
  // A NoMutex takes no room.
  [[no_unique_address]] mutable Mutex _mutex;
};

} // namespace util

#endif
