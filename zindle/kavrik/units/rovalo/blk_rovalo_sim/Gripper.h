#ifndef KAVRIK_UNITS_ROVALO_GRIPPER_H
#define KAVRIK_UNITS_ROVALO_GRIPPER_H

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The electrical gripper: "opened" and "closed" on change; "open" passed on as it is. The robot
/// then takes the gripper command instead of the power output's set-point.
class Gripper : public RovaloBlock {
public:
  explicit Gripper(plugin::simulation::UnitDelegate& delegate);

protected:
  void reset() override;
  void run(Device& device) override;

private:
  LastValue<bool> _opened;
  LastValue<bool> _closed;
  plugin::simulation::BoundVariable _openInput{plugin::simulation::INPUT_VARIABLE, "open"};
  plugin::simulation::BoundVariable _openedOutput{plugin::simulation::OUTPUT_VARIABLE, "opened"};
  plugin::simulation::BoundVariable _closedOutput{plugin::simulation::OUTPUT_VARIABLE, "closed"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
