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
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
