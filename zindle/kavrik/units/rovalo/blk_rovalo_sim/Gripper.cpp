#include "Gripper.h"

namespace kavrik {
namespace units {
namespace rovalo {

Gripper::Gripper(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Gripper") {}

void Gripper::reset() {
  _opened.reset();
  _closed.reset();
}

void Gripper::run(Device& device) {
  bump(device, "numGrippers");
  writeOnChange("opened", _opened, device.readInput("gripper_isOpened").toBool());
  writeOnChange("closed", _closed, device.readInput("gripper_isClosed").toBool());
  device.writeOutput("gripper_open", readInput("open"));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
