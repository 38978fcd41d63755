/*
 * Sends the input to the device output that UdpBlock named, doing nothing without a device or a
 * usable slot.
 */
#include "Writer.h"

#include "plugin/simulation/DeviceCallback.h"

namespace kavrik {
namespace units {
namespace dataexchange {
namespace udp {

Writer::Writer(plugin::simulation::UnitDelegate& delegate)
    : UdpBlock(delegate, plugin::simulation::STEP_ON_CHANGE, "out_",
               "TYK GmbH Data Exchange UDP INT Writer") {}

void Writer::step() {
  plugin::simulation::DeviceCallback* device = getDeviceCallback();
  if (!device || !usable()) {
    return;
  }
  // toInt() comes first, so the device receives an integer whatever type the input holds.
  device->writeOutput(variableName().c_str(), Variant(read(_value).toInt()));
}

} // namespace udp
} // namespace dataexchange
} // namespace units
} // namespace kavrik
