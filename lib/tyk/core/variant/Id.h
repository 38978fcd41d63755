#ifndef TYK_CORE_VARIANT_ID_H
#define TYK_CORE_VARIANT_ID_H

#include <atomic>
#include <cstdint>

namespace tyk {
namespace core {
namespace variant {

/// Change stamp of a variant. A default-constructed Id draws the next value
/// of the process-wide counter; copies keep it. Readers compare stamps to tell
/// a new value from the same value read again.
class Id {
public:
  /// Draws a fresh stamp. Two draws on one thread with none in between
  /// differ by one.
  Id() : _value(g_id.fetch_add(1, std::memory_order_relaxed)) {}

  bool operator==(const Id& other) const { return _value == other._value; }
  bool operator!=(const Id& other) const { return _value != other._value; }

  std::uint64_t value() const { return _value; }

  /// The process-wide counter, one per process (defined in the core library).
  /// It starts at 1 and is 64 bits wide, so it never reaches null again.
  static std::atomic<std::uint64_t> g_id;
  /// "No value seen yet"; never equal to a drawn stamp.
  static const Id null;

private:
  // Makes a variant again from the stamp a sequence-locked reader copied.
  friend class Variant;
  struct NoDraw {};
  Id(std::uint64_t value, NoDraw) : _value(value) {}

  std::uint64_t _value;
};

} // namespace variant
} // namespace core
} // namespace tyk

#endif
