/*
 * Routes one input to the output picked by "select", using a stamp per output to skip repeated
 * writes and repeated clears.
 */
#include "DeMux.h"

#include "Channels.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

using tyk::core::variant::Id;

DeMux::DeMux(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE), _forwarded(Channels::COUNT, Id::null),
      _outputs(Channels::outputs()) {}

void DeMux::step() {
  const std::int32_t select = read(_select).toInt();
  if (!Channels::isChannel(select)) {
    // No channel equals -1, so each output still holding a value is cleared; "in" is not read.
    resetOutputs(-1);
    return;
  }
  // Outputs left behind are cleared before the forward: going from 2 to 3 writes 0 to "f2", then
  // the value to "f3".
  resetOutputs(select);
  const Variant in = read(_in);
  if (in.id() != _forwarded[select]) {
    _forwarded[select] = in.id();
    write(_outputs[static_cast<std::size_t>(select)], in);
  }
}

void DeMux::resetOutputs(std::int32_t spare) {
  for (std::int32_t channel = 0; channel < Channels::COUNT; ++channel) {
    if (channel != spare && _forwarded[channel] != Id::null) {
      _forwarded[channel] = Id::null;
      write(_outputs[static_cast<std::size_t>(channel)], Variant(0));
    }
  }
}

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
