/*
 * Copies the device's power_current and power_voltage to the outputs every cycle, each only when
 * it differs from the value kept.
 */
#include "PowerManagement.h"

namespace kavrik {
namespace units {
namespace rovalo {

PowerManagement::PowerManagement(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Power Management") {}

// Start zeroes both kept values, so a first reading of 0 is not written.
void PowerManagement::reset() {
  _current.reset();
  _voltage.reset();
}

void PowerManagement::run(Device& device) {
  writeOnChange(_currentOutput, _current, device.readInput("power_current").toFloat());
  writeOnChange(_voltageOutput, _voltage, device.readInput("power_voltage").toFloat());
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
