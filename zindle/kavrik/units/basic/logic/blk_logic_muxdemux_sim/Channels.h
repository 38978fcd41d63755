#ifndef KAVRIK_UNITS_BASIC_LOGIC_CHANNELS_H
#define KAVRIK_UNITS_BASIC_LOGIC_CHANNELS_H

#include <cstdint>

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

/// The ten channels, 0 to 9, of the multiplexer and the demultiplexer.
struct Channels {
  static constexpr std::int32_t COUNT = 10;

  static bool isChannel(std::int32_t select) { return select >= 0 && select < COUNT; }
  /// "i0" to "i9".
  static const char* inputName(std::int32_t channel);
  /// "f0" to "f9".
  static const char* outputName(std::int32_t channel);
};

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
