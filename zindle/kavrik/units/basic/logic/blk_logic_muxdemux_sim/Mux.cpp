/*
 * Copies the input picked by "select" to "out" and writes "out" in every step; the range check
 * comes first because "select" is used as an index into the ten inputs.
 */
#include "Mux.h"

#include <cstdint>

#include "Channels.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

Mux::Mux(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE), _inputs(Channels::inputs()) {}

void Mux::step() {
  const std::int32_t select = read(_select).toInt();
  if (Channels::isChannel(select)) {
    write(_out, read(_inputs[static_cast<std::size_t>(select)]));
  } else {
    write(_out, Variant(0));
  }
}

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
