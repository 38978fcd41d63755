#ifndef KAVRIK_UNITS_ROVALO_AXISREADER_H
#define KAVRIK_UNITS_ROVALO_AXISREADER_H

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// Angle, speed and error of arm axis "address" at each new reading; its limits at each new
/// limits value.
class AxisReader : public RovaloBlock {
public:
  explicit AxisReader(plugin::simulation::UnitDelegate& delegate);

protected:
  void reset() override;
  void run(Device& device) override;

private:
  unsigned int _axis;
  unsigned int _readings = 0;
  unsigned int _limits = 0;
  plugin::simulation::BoundVariable _currentPositionOutput{plugin::simulation::OUTPUT_VARIABLE, "currentPosition"};
  plugin::simulation::BoundVariable _currentSpeedOutput{plugin::simulation::OUTPUT_VARIABLE, "currentSpeed"};
  plugin::simulation::BoundVariable _errorOutput{plugin::simulation::OUTPUT_VARIABLE, "error"};
  plugin::simulation::BoundVariable _cwLimitOutput{plugin::simulation::OUTPUT_VARIABLE, "cwLimit"};
  plugin::simulation::BoundVariable _ccwLimitOutput{plugin::simulation::OUTPUT_VARIABLE, "ccwLimit"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
