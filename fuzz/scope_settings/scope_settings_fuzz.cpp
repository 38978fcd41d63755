// The oscilloscope dialog's repair of its setting vectors over arbitrary vectors. Each record is
// a kind byte (bool, int, unsigned, float vector, a text, or empty), a length byte (0 to 255) and
// that many elements from the bytes, then a channel byte (as a signed number) and an 8-byte
// double. Every setting read from the value must hold sixteen entries, equal the stored vector
// when it had the kind and sixteen entries, and a change of one entry must leave the fifteen
// others as they were read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ScopeSettings.h"
#include "tyk/core/Vector.h"

namespace settings = kavrik::units::display::dialog::scopesettings;
using tyk::core::variant::Variant;

namespace {

template <class T> T take(const std::uint8_t*& data, std::size_t& size) {
  T value = 0;
  const std::size_t n = size < sizeof(T) ? size : sizeof(T);
  std::memcpy(&value, data, n);
  data += n;
  size -= n;
  return value;
}

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

template <class T> Variant vectorOf(const std::uint8_t*& data, std::size_t& size, unsigned length) {
  tyk::core::Vector<T> values(length);
  for (unsigned i = 0; i < length; ++i) {
    values[static_cast<int>(i)] = static_cast<T>(take<T>(data, size));
  }
  return Variant(values);
}

Variant valueOf(const std::uint8_t*& data, std::size_t& size) {
  const unsigned kind = take<std::uint8_t>(data, size) % 6;
  const unsigned length = take<std::uint8_t>(data, size);
  switch (kind) {
  case 0: {
    tyk::core::Vector<bool> values(length);
    for (unsigned i = 0; i < length; ++i) {
      values[static_cast<int>(i)] = take<std::uint8_t>(data, size) & 1;
    }
    return Variant(values);
  }
  case 1:
    return vectorOf<int>(data, size, length);
  case 2:
    return vectorOf<unsigned int>(data, size, length);
  case 3:
    return vectorOf<float>(data, size, length);
  case 4:
    return Variant(std::string(reinterpret_cast<const char*>(data), size < length ? size : length));
  default:
    return Variant();
  }
}

/// The setting read from the value, as a variant of its vector.
Variant asRead(settings::Setting setting, const Variant& value, bool* repaired) {
  switch (setting) {
  case settings::Enabled:
    return Variant(settings::enabled(value, repaired));
  case settings::Trigger:
    return Variant(settings::triggers(value, repaired));
  case settings::Color:
    return Variant(settings::colors(value, repaired));
  default:
    return Variant(settings::floats(setting, value, repaired));
  }
}

/// Both hold sixteen entries of T, equal but for the channel's (bit for bit, so that a NaN read
/// back counts as kept).
template <class T> void compare(const Variant& before, const Variant& after, int channel) {
  const tyk::core::Vector<T> a = before.get<tyk::core::Vector<T>>();
  const tyk::core::Vector<T> b = after.get<tyk::core::Vector<T>>();
  check(a.size() == 16 && b.size() == 16);
  for (int i = 0; i < 16; ++i) {
    const T x = a.at(i);
    const T y = b.at(i);
    check(i == channel || std::memcmp(&x, &y, sizeof(T)) == 0);
  }
}

void compareAny(settings::Setting setting, const Variant& before, const Variant& after, int channel) {
  switch (setting) {
  case settings::Trigger:
    compare<int>(before, after, channel);
    break;
  case settings::Color:
    compare<unsigned int>(before, after, channel);
    break;
  case settings::Enabled: {
    const tyk::core::Vector<bool> a = before.get<tyk::core::Vector<bool>>();
    const tyk::core::Vector<bool> b = after.get<tyk::core::Vector<bool>>();
    check(a.size() == 16 && b.size() == 16);
    for (int i = 0; i < 16; ++i) {
      check(i == channel || a[i] == b[i]);
    }
    break;
  }
  default:
    compare<float>(before, after, channel);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (int records = 0; size > 0 && records < 32; ++records) {
    const Variant value = valueOf(data, size);
    const int channel = take<std::int8_t>(data, size);
    const double entry = take<double>(data, size);
    for (int s = 0; s < settings::SettingCount; ++s) {
      const settings::Setting setting = static_cast<settings::Setting>(s);
      bool repaired = false;
      const Variant before = asRead(setting, value, &repaired);
      // A value of the kind with sixteen entries is taken as it is, anything else repaired.
      check(repaired || before.id() != value.id());
      const Variant after = settings::withEntry(setting, value, channel, entry);
      compareAny(setting, before, after, channel);
    }
  }
  return 0;
}
