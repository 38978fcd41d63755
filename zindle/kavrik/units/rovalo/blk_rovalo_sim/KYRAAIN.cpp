/*
 * Copies one device input, named by a state variable, to the output in each cycle, with no
 * conversion or change filter.
 */
#include "KYRAAIN.h"

namespace kavrik {
namespace units {
namespace rovalo {

KYRAAIN::KYRAAIN(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Snuvel AIN"),
      _name(readStateVariable("devinputname").toString()) {}

void KYRAAIN::run(Device& device) { write(_valueOutput, device.readInput(_name.c_str())); }

} // namespace rovalo
} // namespace units
} // namespace kavrik
