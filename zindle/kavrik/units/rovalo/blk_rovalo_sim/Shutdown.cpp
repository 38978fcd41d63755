/*
 * Forwards the shutdown input unconverted to the device output of that name; the block is
 * registered with STEP_ON_CHANGE.
 */
#include "Shutdown.h"

namespace kavrik {
namespace units {
namespace rovalo {

Shutdown::Shutdown(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_ON_CHANGE, "TYK GmbH Rovalo Shutdown") {}

void Shutdown::run(Device& device) { device.writeOutput("shutdown", read(_shutdownInput)); }

} // namespace rovalo
} // namespace units
} // namespace kavrik
