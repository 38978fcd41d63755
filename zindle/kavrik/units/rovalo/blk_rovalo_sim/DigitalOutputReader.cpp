/*
 * Reports the device's status input for one numbered output as a boolean, written when it changes.
 */
#include "DigitalOutputReader.h"

namespace kavrik {
namespace units {
namespace rovalo {

// The input name is built once here, so run() only does the lookup.
DigitalOutputReader::DigitalOutputReader(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Digital Output Reader"),
      _name(channelName("doutstatus", channel("address"))) {}

void DigitalOutputReader::reset() { _last.reset(); }

void DigitalOutputReader::run(Device& device) {
  writeOnChange(_statusOutput, _last, device.readInput(_name.c_str()).toBool());
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
