/*
 * Reads one relay's state from the device every cycle and writes it as a bool when it changes.
 */
#include "RelayReader.h"

namespace kavrik {
namespace units {
namespace rovalo {

RelayReader::RelayReader(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Relay Reader"),
      _name(channelName("relaystatus", channel("address"))) {}

// The kept state starts as false, so the first write after a start is a true.
void RelayReader::reset() { _last.reset(); }

void RelayReader::run(Device& device) {
  writeOnChange(_statusOutput, _last, device.readInput(_name.c_str()).toBool());
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
