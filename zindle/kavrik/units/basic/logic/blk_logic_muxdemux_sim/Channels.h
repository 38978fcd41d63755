#ifndef KAVRIK_UNITS_BASIC_LOGIC_CHANNELS_H
#define KAVRIK_UNITS_BASIC_LOGIC_CHANNELS_H

#include <cstdint>
#include <vector>

#include "plugin/simulation/BoundVariable.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

/// The ten channels, 0 to 9, of the multiplexer and the demultiplexer.
struct Channels {
  static constexpr std::int32_t COUNT = 10;

  static bool isChannel(std::int32_t select) { return select >= 0 && select < COUNT; }
  /// The inputs "i0" to "i9", by channel.
  static std::vector<plugin::simulation::BoundVariable> inputs();
  /// The outputs "f0" to "f9", by channel.
  static std::vector<plugin::simulation::BoundVariable> outputs();
};

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
