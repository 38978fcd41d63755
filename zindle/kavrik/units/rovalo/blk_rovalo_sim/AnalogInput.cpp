/*
 * Reads one analog input as a float and passes it on through writeOnChange(), whose remembered
 * value reset() clears.
 */
#include "AnalogInput.h"

namespace kavrik {
namespace units {
namespace rovalo {

// The channel name is built once here, so run() does not look at "address" again.
AnalogInput::AnalogInput(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo ADC"),
      _name(channelName("ain", channel("address"))) {}

void AnalogInput::reset() { _last.reset(); }

void AnalogInput::run(Device& device) {
  writeOnChange(_valueOutput, _last, device.readInput(_name.c_str()).toFloat());
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
