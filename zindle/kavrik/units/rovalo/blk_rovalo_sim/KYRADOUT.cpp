/*
 * Copies the block's input to a named device output, stepping on change where the matching input
 * blocks step every cycle.
 */
#include "KYRADOUT.h"

namespace kavrik {
namespace units {
namespace rovalo {

KYRADOUT::KYRADOUT(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_ON_CHANGE, "TYK GmbH Rovalo Snuvel DOUT"),
      _name(readStateVariable("devoutputname").toString()) {}

void KYRADOUT::run(Device& device) { device.writeOutput(_name.c_str(), read(_valueInput)); }

} // namespace rovalo
} // namespace units
} // namespace kavrik
