/*
 * Reads one device input, whose name is built once from the address, and passes its state on when
 * it changes.
 */
#include "DigitalInput.h"

namespace kavrik {
namespace units {
namespace rovalo {

DigitalInput::DigitalInput(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Digital Input"),
      _name(channelName("din", channel("address"))) {}

void DigitalInput::reset() { _last.reset(); }

void DigitalInput::run(Device& device) {
  // The conversion comes first, so the change test compares booleans.
  writeOnChange(_valueOutput, _last, device.readInput(_name.c_str()).toBool());
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
