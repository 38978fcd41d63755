#ifndef KAVRIK_UNITS_ROVALO_MOTORDEBUG_H
#define KAVRIK_UNITS_ROVALO_MOTORDEBUG_H

#include "RovaloBlock.h"
#include "tyk/core/variant/Id.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// Fetches the robot's motor controller trace for the motor in the state variable "motor" and
/// hands each newly delivered trace on as "data".
class MotorDebug : public RovaloBlock {
public:
  explicit MotorDebug(plugin::simulation::UnitDelegate& delegate);

protected:
  void run(Device& device) override;

private:
  tyk::core::variant::Id _stamp;
  plugin::simulation::BoundVariable _dataOutput{plugin::simulation::OUTPUT_VARIABLE, "data"};
  plugin::simulation::BoundVariable _motorState{plugin::simulation::STATE_VARIABLE, "motor"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
