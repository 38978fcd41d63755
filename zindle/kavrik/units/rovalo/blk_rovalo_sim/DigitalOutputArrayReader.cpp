/*
 * Gathers eight separate status inputs into one integer and publishes it when the combined mask
 * changes.
 */
#include "DigitalOutputArrayReader.h"

namespace kavrik {
namespace units {
namespace rovalo {

namespace {

// The index of a name is also its bit position in run(), so the order matters.
const char* const statusNames[8] = {"doutstatus0", "doutstatus1", "doutstatus2", "doutstatus3",
                                    "doutstatus4", "doutstatus5", "doutstatus6", "doutstatus7"};

} // namespace

DigitalOutputArrayReader::DigitalOutputArrayReader(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE,
                  "TYK GmbH Rovalo Digital Output Array Reader") {}

void DigitalOutputArrayReader::reset() { _last.reset(); }

void DigitalOutputArrayReader::run(Device& device) {
  int mask = 0;
  for (int i = 0; i < 8; ++i) {
    if (device.readInput(statusNames[i]).toBool()) {
      // Outputs 0 and 3 on give 1 | 8 = 9.
      mask |= 1 << i;
    }
  }
  writeOnChange(_statusOutput, _last, mask);
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
