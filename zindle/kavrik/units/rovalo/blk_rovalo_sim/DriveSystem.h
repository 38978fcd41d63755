#ifndef KAVRIK_UNITS_ROVALO_DRIVESYSTEM_H
#define KAVRIK_UNITS_ROVALO_DRIVESYSTEM_H

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// Hands a robot velocity (mm/s, mm/s, degrees/s) to the robot's own drive controller and
/// reports the current one, every step. The robot then ignores the motor set-points.
class DriveSystem : public RovaloBlock {
public:
  explicit DriveSystem(plugin::simulation::UnitDelegate& delegate);

protected:
  void run(Device& device) override;

private:
  plugin::simulation::BoundVariable _vxSetInput{plugin::simulation::INPUT_VARIABLE, "vx_set"};
  plugin::simulation::BoundVariable _vySetInput{plugin::simulation::INPUT_VARIABLE, "vy_set"};
  plugin::simulation::BoundVariable _omegaSetInput{plugin::simulation::INPUT_VARIABLE, "omega_set"};
  plugin::simulation::BoundVariable _vxOutput{plugin::simulation::OUTPUT_VARIABLE, "vx"};
  plugin::simulation::BoundVariable _vyOutput{plugin::simulation::OUTPUT_VARIABLE, "vy"};
  plugin::simulation::BoundVariable _omegaOutput{plugin::simulation::OUTPUT_VARIABLE, "omega"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
