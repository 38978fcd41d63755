/*
 * Builds its two device names once from the address, so that each step only counts and forwards.
 */
#include "Relay.h"

namespace kavrik {
namespace units {
namespace rovalo {

Relay::Relay(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Relay") {
  // Throws for an address outside 0 to 9; address 3 gives "relay3" and "numRelay3".
  const int n = channel("address");
  _output = channelName("relay", n);
  _counter = channelName("numRelay", n);
}

void Relay::run(Device& device) {
  bump(device, _counter.c_str());
  device.writeOutput(_output.c_str(), read(_valueInput));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
