/*
 * Picks one element from the device's vector of bellows readings and writes it in each cycle.
 */
#include "KYRAReader.h"

#include "tyk/core/Vector.h"

namespace kavrik {
namespace units {
namespace rovalo {

KYRAReader::KYRAReader(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Snuvel Bellows Reader"),
      _bellows(readStateVariable("address").toInt()) {}

void KYRAReader::run(Device& device) {
  // value() tolerates an index outside the vector, which operator[] need not.
  write(_valueOutput,
        Variant(device.readInput("kyra_readings").get<tyk::core::Vector<float>>().value(_bellows)));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
