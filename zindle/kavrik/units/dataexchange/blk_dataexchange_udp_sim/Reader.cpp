/*
 * Polls a device input each cycle and passes on changed integers, using the name and usability
 * check from UdpBlock.
 */
#include "Reader.h"

#include "plugin/simulation/DeviceCallback.h"

namespace kavrik {
namespace units {
namespace dataexchange {
namespace udp {

Reader::Reader(plugin::simulation::UnitDelegate& delegate)
    : UdpBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "in_",
               "TYK GmbH Data Exchange UDP INT Reader") {}

void Reader::start() { _last = 0; }

void Reader::step() {
  plugin::simulation::DeviceCallback* device = getDeviceCallback();
  if (!device || !usable()) {
    return;
  }
  const int value = device->readInput(variableName().c_str()).toInt();
  // Device values 0, 5, 5, 0 output 5 and then 0: the leading 0 equals the starting value.
  if (value != _last) {
    _last = value;
    write(_value, Variant(value));
  }
}

} // namespace udp
} // namespace dataexchange
} // namespace units
} // namespace kavrik
