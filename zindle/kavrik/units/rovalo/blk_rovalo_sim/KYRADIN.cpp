/*
 * Writes a named device input to the output in each cycle, changed or not.
 */
#include "KYRADIN.h"

namespace kavrik {
namespace units {
namespace rovalo {

// The name is read once, at construction.
KYRADIN::KYRADIN(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Snuvel DIN"),
      _name(readStateVariable("devinputname").toString()) {}

void KYRADIN::run(Device& device) { write(_valueOutput, device.readInput(_name.c_str())); }

} // namespace rovalo
} // namespace units
} // namespace kavrik
