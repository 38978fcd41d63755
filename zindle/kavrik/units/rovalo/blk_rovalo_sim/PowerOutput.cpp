/*
 * Every cycle counts this block in numPowerOutputs, copies the measured current to its output on
 * change, and forwards the set-point unconverted whether or not it changed.
 */
#include "PowerOutput.h"

namespace kavrik {
namespace units {
namespace rovalo {

PowerOutput::PowerOutput(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Power Output") {}

void PowerOutput::reset() { _current.reset(); }

void PowerOutput::run(Device& device) {
  bump(device, "numPowerOutputs");
  writeOnChange(_currentOutput, _current, device.readInput("poweroutput_current").toFloat());
  device.writeOutput("poweroutput_setValue", read(_setpointInput));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
