/*
 * Drives one numbered device output from the block's input in each cycle.
 */
#include "DigitalOutput.h"

namespace kavrik {
namespace units {
namespace rovalo {

DigitalOutput::DigitalOutput(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Digital Output") {
  const int n = channel("address");
  _output = channelName("dout", n);
  _counter = channelName("numDout", n);
}

void DigitalOutput::run(Device& device) {
  // Counts in every run, even when the value stays the same, whereas the camera block counts once
  // at construction.
  bump(device, _counter.c_str());
  device.writeOutput(_output.c_str(), Variant(read(_valueInput).toBool()));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
