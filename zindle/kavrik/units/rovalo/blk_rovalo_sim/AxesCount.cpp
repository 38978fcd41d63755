/*
 * Reads "num_axes_found" as an integer in run() and passes it on through writeOnChange(), whose
 * remembered value reset() clears.
 */
#include "AxesCount.h"

namespace kavrik {
namespace units {
namespace rovalo {

AxesCount::AxesCount(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Arm Axes Count") {}

void AxesCount::reset() { _last.reset(); }

void AxesCount::run(Device& device) {
  writeOnChange(_numAxesOutput, _last, device.readInput("num_axes_found").toInt());
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
