/*
 * Forwards a block input to a named device output in each step. The shared base keeps the bound
 * input and the output name, and most derived classes only supply these two names to its
 * constructor. The start block sends a second value as well, and the digital output block derives
 * its output name from its state.
 */
#include "CobottaCommands.h"

#include <utility>

#include "plugin/simulation/DeviceCallback.h"

namespace kavrik {
namespace units {
namespace cobotta {

CobottaCommand::CobottaCommand(plugin::simulation::UnitDelegate& delegate, const char* input,
                               std::string output)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE), _input(plugin::simulation::INPUT_VARIABLE, input),
      _output(std::move(output)) {}

void CobottaCommand::step() {
  plugin::simulation::DeviceCallback* const device = getDeviceCallback();
  // Without a device the step ends before the input is even read.
  if (!device) {
    return;
  }
  device->writeOutput(_output.c_str(), read(_input));
}

CobottaReference::CobottaReference(plugin::simulation::UnitDelegate& delegate)
    : CobottaCommand(delegate, "reference", "cobotta_reference") {}

CobottaStop::CobottaStop(plugin::simulation::UnitDelegate& delegate)
    : CobottaCommand(delegate, "stop", "cobotta_stop") {}

CobottaHold::CobottaHold(plugin::simulation::UnitDelegate& delegate)
    : CobottaCommand(delegate, "hold", "cobotta_hold") {}

CobottaResume::CobottaResume(plugin::simulation::UnitDelegate& delegate)
    : CobottaCommand(delegate, "resume", "cobotta_resume") {}

CobottaReset::CobottaReset(plugin::simulation::UnitDelegate& delegate)
    : CobottaCommand(delegate, "reset", "cobotta_reset") {}

CobottaSetSpeed::CobottaSetSpeed(plugin::simulation::UnitDelegate& delegate)
    : CobottaCommand(delegate, "speed", "cobotta_setspeed") {}

CobottaStart::CobottaStart(plugin::simulation::UnitDelegate& delegate)
    : CobottaCommand(delegate, "start", "cobotta_start") {}

// Replaces the base step instead of calling it, so the device check is repeated here.
void CobottaStart::step() {
  plugin::simulation::DeviceCallback* const device = getDeviceCallback();
  if (!device) {
    return;
  }
  device->writeOutput("cobotta_start", read(_input));
  device->writeOutput("cobotta_program_name", read(_name));
}

// The output name stays empty only until the body runs; address 5 makes it "cobotta_dout5", and it
// is not rebuilt later.
CobottaDout::CobottaDout(plugin::simulation::UnitDelegate& delegate)
    : CobottaCommand(delegate, "value", std::string()) {
  // The state is read once the unit base is built.
  _output = "cobotta_dout" + std::to_string(readStateVariable("address").toInt());
}

} // namespace cobotta
} // namespace units
} // namespace kavrik
