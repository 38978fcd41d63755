/*
 * Spreads the device's potentiometer vector over six fixed outputs, writing each of them in every
 * cycle.
 */
#include "KYRAStringPotis.h"
#include "kavrik/units/BoundPorts.h"

#include "tyk/core/Vector.h"

namespace kavrik {
namespace units {
namespace rovalo {

namespace {

// The position in this list selects the vector element in run().
const char* const potiNames[6] = {"poti1", "poti2", "poti3", "poti4", "poti5", "poti6"};

} // namespace

KYRAStringPotis::KYRAStringPotis(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Snuvel String Potis"),
      _potis(boundPorts(plugin::simulation::OUTPUT_VARIABLE, potiNames)) {}

void KYRAStringPotis::run(Device& device) {
  const tyk::core::Vector<float> potis =
      device.readInput("kyra_string_potis").get<tyk::core::Vector<float>>();
  for (int k = 0; k < 6; ++k) {
    // With four readings, poti5 and poti6 get 0; the size test keeps the index in range.
    write(_potis[k], k < potis.size() ? Variant(potis[k]) : Variant(0));
  }
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
