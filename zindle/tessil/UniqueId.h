#ifndef TESSIL_UNIQUEID_H
#define TESSIL_UNIQUEID_H

#include <atomic>
#include <cstdint>
#include <ostream>
#include <string>
#include <typeinfo>

namespace util {

/// The process's id counter for the kind with the given type name, starting at 1.
std::atomic<std::uint32_t>& uniqueIdCounter(const char* kind);

/// Process-local number of an object of kind T; one counter per kind for the
/// whole process. 0 is the null id and real ids count from 1. Numbers are
/// never written to files: they mean something only within the process.
///
/// The counters live in libtessil, found by the kind's type name, so that the
/// programs, the libraries and plug-ins that hide every symbol of their own
/// draw from the same counter. The counter is atomic and found on first use,
/// so ids may be drawn from any thread and during static initialisation of
/// any library.
template <typename T> class UniqueId {
public:
  /// Draws the kind's next id.
  UniqueId() : _id(counter().fetch_add(1, std::memory_order_relaxed)) {}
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

  // Looked up once per library; the name of this class names the kind without
  // needing the kind's definition.
  static std::atomic<std::uint32_t>& counter() {
    static std::atomic<std::uint32_t>& shared = uniqueIdCounter(typeid(UniqueId).name());
    return shared;
  }
};

template <typename T> constexpr UniqueId<T> UniqueId<T>::null{0u};

template <typename T> std::ostream& operator<<(std::ostream& out, const UniqueId<T>& id) {
  return out << id.toString();
}

} // namespace util

#endif
