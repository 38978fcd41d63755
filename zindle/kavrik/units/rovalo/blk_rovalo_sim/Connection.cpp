/*
 * Polls link quality and connection state in each cycle and publishes them through separate change
 * filters.
 */
#include "Connection.h"

namespace kavrik {
namespace units {
namespace rovalo {

Connection::Connection(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Connection") {}

// Both filters are cleared together, since run() compares each new reading against them.
void Connection::reset() {
  _quality.reset();
  _connected.reset();
}

void Connection::run(Device& device) {
  writeOnChange(_qualityOutput, _quality, device.readInput("connection_quality").toFloat());
  writeOnChange(_connectedOutput, _connected, device.readInput("connection_connected").toBool());
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
