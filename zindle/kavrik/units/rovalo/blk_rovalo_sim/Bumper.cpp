/*
 * Reads the bumper as a boolean in run() and passes it on through writeOnChange(), whose
 * remembered value reset() clears.
 */
#include "Bumper.h"

namespace kavrik {
namespace units {
namespace rovalo {

Bumper::Bumper(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Bumper") {}

void Bumper::reset() { _last.reset(); }

void Bumper::run(Device& device) { writeOnChange(_valueOutput, _last, device.readInput("bumper").toBool()); }

} // namespace rovalo
} // namespace units
} // namespace kavrik
