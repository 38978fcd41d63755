#ifndef KAVRIK_UNITS_ROVALO_ODOMETRY_H
#define KAVRIK_UNITS_ROVALO_ODOMETRY_H

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The odometry pose in millimetres and degrees, each coordinate written on change; a rising
/// edge of "set" sets the pose to ("x_in", "y_in", "phi_in").
class Odometry : public RovaloBlock {
public:
  explicit Odometry(plugin::simulation::UnitDelegate& delegate);

protected:
  void reset() override;
  void run(Device& device) override;

private:
  float _x = 0.0f;
  float _y = 0.0f;
  float _phi = 0.0f;
  bool _set = false;
  plugin::simulation::BoundVariable _setInput{plugin::simulation::INPUT_VARIABLE, "set"};
  plugin::simulation::BoundVariable _xInInput{plugin::simulation::INPUT_VARIABLE, "x_in"};
  plugin::simulation::BoundVariable _yInInput{plugin::simulation::INPUT_VARIABLE, "y_in"};
  plugin::simulation::BoundVariable _phiInInput{plugin::simulation::INPUT_VARIABLE, "phi_in"};
  plugin::simulation::BoundVariable _xOutput{plugin::simulation::OUTPUT_VARIABLE, "x"};
  plugin::simulation::BoundVariable _yOutput{plugin::simulation::OUTPUT_VARIABLE, "y"};
  plugin::simulation::BoundVariable _phiOutput{plugin::simulation::OUTPUT_VARIABLE, "phi"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
