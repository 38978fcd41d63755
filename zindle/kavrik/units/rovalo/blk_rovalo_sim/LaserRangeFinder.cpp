/*
 * Forwards the scans of a numbered laser range finder, using the message's sequence number to skip
 * one already passed on.
 */
#include "LaserRangeFinder.h"

#include "tyk/core/LaserScanMessage.h"

namespace kavrik {
namespace units {
namespace rovalo {

LaserRangeFinder::LaserRangeFinder(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Laser Rangefinder") {
  const int n = channel("address");
  _counter = channelName("numLaserRangeFinders", n);
  _scan = channelName("scan", n);
  if (Device* device = getDeviceCallback()) {
    bump(*device, _counter.c_str());
  }
}

// A scan with sequence 0 right after a reset counts as already seen.
void LaserRangeFinder::reset() { _sequence = 0; }

void LaserRangeFinder::run(Device& device) {
  const tyk::core::LaserScanMessage scan = device.readInput(_scan.c_str()).get<tyk::core::LaserScanMessage>();
  // Testing for a difference, not an increase, lets a sequence that restarts lower through.
  if (scan.header.seq != _sequence) {
    _sequence = scan.header.seq;
    write(_scanOutput, Variant(scan));
  }
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
