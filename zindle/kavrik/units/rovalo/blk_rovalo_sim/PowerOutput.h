#ifndef KAVRIK_UNITS_ROVALO_POWEROUTPUT_H
#define KAVRIK_UNITS_ROVALO_POWEROUTPUT_H

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The power output's current (on change) and its set-point "setpoint", passed on as it is.
class PowerOutput : public RovaloBlock {
public:
  explicit PowerOutput(plugin::simulation::UnitDelegate& delegate);

protected:
  void reset() override;
  void run(Device& device) override;

private:
  LastValue<float> _current;
  plugin::simulation::BoundVariable _setpointInput{plugin::simulation::INPUT_VARIABLE, "setpoint"};
  plugin::simulation::BoundVariable _currentOutput{plugin::simulation::OUTPUT_VARIABLE, "current"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
