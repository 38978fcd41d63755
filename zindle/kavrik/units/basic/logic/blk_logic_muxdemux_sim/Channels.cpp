/*
 * Turns two name tables into the ports of ten channels. The array index is the channel number, and
 * the returned vectors are indexed by "select", so the names must stay in the order 0 to 9.
 */
#include "Channels.h"

#include "kavrik/units/BoundPorts.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

namespace {
const char* const INPUT_NAMES[Channels::COUNT] = {"i0", "i1", "i2", "i3", "i4", "i5", "i6", "i7", "i8", "i9"};
const char* const OUTPUT_NAMES[Channels::COUNT] = {"f0", "f1", "f2", "f3", "f4",
                                                   "f5", "f6", "f7", "f8", "f9"};
} // namespace

std::vector<plugin::simulation::BoundVariable> Channels::inputs() {
  return boundPorts(plugin::simulation::INPUT_VARIABLE, INPUT_NAMES);
}

std::vector<plugin::simulation::BoundVariable> Channels::outputs() {
  return boundPorts(plugin::simulation::OUTPUT_VARIABLE, OUTPUT_NAMES);
}

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
