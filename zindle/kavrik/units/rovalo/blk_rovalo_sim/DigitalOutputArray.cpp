/*
 * Writes one integer bit mask to the device's array output after raising the array driver count.
 */
#include "DigitalOutputArray.h"

namespace kavrik {
namespace units {
namespace rovalo {

DigitalOutputArray::DigitalOutputArray(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Digital Output Array") {}

void DigitalOutputArray::run(Device& device) {
  bump(device, "numDoutArray");
  // A value of 5 has bits 0 and 2 set.
  device.writeOutput("doutArray", Variant(read(_valueInput).toInt()));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
