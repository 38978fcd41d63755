/*
 * Reads the configuration variable "ipAddress" in run() and passes it on through writeOnChange(),
 * whose remembered value reset() clears.
 */
#include "Address.h"

namespace kavrik {
namespace units {
namespace rovalo {

Address::Address(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Address") {}

void Address::reset() { _last.reset(); }

void Address::run(Device& device) {
  writeOnChange(_addressOutput, _last, device.readConfigVariable("ipAddress").toString());
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
