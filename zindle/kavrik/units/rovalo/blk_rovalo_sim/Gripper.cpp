/*
 * Reports the gripper's two end states on change and forwards the open command in each cycle.
 */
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
  // The two states are separate readings, neither derived from the other, so both can be false at
  // once.
  writeOnChange(_openedOutput, _opened, device.readInput("gripper_isOpened").toBool());
  writeOnChange(_closedOutput, _closed, device.readInput("gripper_isClosed").toBool());
  device.writeOutput("gripper_open", read(_openInput));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
