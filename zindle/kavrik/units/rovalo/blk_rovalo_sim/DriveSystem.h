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
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
