/*
 * Passes the block's input unconverted to one bellows output of the device, whose name is built
 * once from the address.
 */
#include "KYRAWriter.h"

namespace kavrik {
namespace units {
namespace rovalo {

KYRAWriter::KYRAWriter(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_ON_CHANGE, "TYK GmbH Rovalo Snuvel Bellows Writer"),
      _name(channelName("kyra_b", channel("address"))) {}

void KYRAWriter::run(Device& device) { device.writeOutput(_name.c_str(), read(_valueInput)); }

} // namespace rovalo
} // namespace units
} // namespace kavrik
