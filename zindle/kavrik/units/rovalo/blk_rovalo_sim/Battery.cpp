/*
 * Reads five battery and charger values from the device and writes each to its own output when it
 * changes. Each value has its own memory, so a change in one does not repeat the others, and
 * reset() has to clear all five.
 */
#include "Battery.h"

namespace kavrik {
namespace units {
namespace rovalo {

Battery::Battery(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Battery") {}

void Battery::reset() {
  _extPower.reset();
  _numChargers.reset();
  _type.reset();
  _low.reset();
  _shutdownCounter.reset();
}

void Battery::run(Device& device) {
  const bool extPower = device.readInput("ext_power").toBool();
  const int numChargers = device.readInput("num_chargers").toInt();
  const std::string type = device.readInput("batteryType").toString();
  const bool low = device.readInput("batteryLow").toBool();
  const int shutdownCounter = device.readInput("batteryLowShutdownCounter").toInt();
  writeOnChange(_extPowerOutput, _extPower, extPower);
  writeOnChange(_numChargersOutput, _numChargers, numChargers);
  // The text is compared but a number is written, so writeOnChange() does not fit here. A change
  // from one unknown type to another writes -1 again.
  if (_type.changed(type)) {
    write(_batteryTypeOutput, Variant(type == "Pb" ? 0 : (type == "NiMH" ? 1 : -1)));
  }
  writeOnChange(_batteryLowOutput, _low, low);
  writeOnChange(_batteryLowShutdownCounterOutput, _shutdownCounter, shutdownCounter);
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
