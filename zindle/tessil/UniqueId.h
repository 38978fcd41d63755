#ifndef TESSIL_UNIQUEID_H
#define TESSIL_UNIQUEID_H

#include <atomic>
#include <cstdint>
#include <ostream>
#include <string>

namespace util {

/// Process-local number of an object of kind T; one counter per kind for the
/// whole process. 0 is the null id and real ids count from 1. Numbers are
/// never written to files: they mean something only within the process.
///
/// The counter is atomic and both it and null are constant-initialised, so ids
/// may be drawn from any thread and during static initialisation of any library.
template <typename T> class UniqueId {
public:
  /// Draws the kind's next id.
  UniqueId() : _id(_currID.fetch_add(1, std::memory_order_relaxed)) {}
  /// Wraps a number; the counter is not touched.
  explicit constexpr UniqueId(unsigned int id) : _id(id) {}

  static UniqueId fromUnsignedInt(unsigned int id) { return UniqueId(id); }
  unsigned int toUnsignedInt() const { return _id; }

  explicit operator bool() const { return _id != null._id; }

  bool operator==(const UniqueId& other) const { return _id == other._id; }
  bool operator!=(const UniqueId& other) const { return _id != other._id; }
  bool operator<(const UniqueId& other) const { return _id < other._id; }
  bool operator>(const UniqueId& other) const { return _id > other._id; }

  std::string toString() const { return *this == null ? std::string("null") : std::to_string(_id); }

  static const UniqueId null;

private:
  std::uint32_t _id;

  // Inline, so that every library of the process shares one counter per kind.
  static inline std::atomic<std::uint32_t> _currID{1};
};

template <typename T> constexpr UniqueId<T> UniqueId<T>::null{0u};

template <typename T> std::ostream& operator<<(std::ostream& out, const UniqueId<T>& id) {
  return out << id.toString();
}

} // namespace util

#endif
