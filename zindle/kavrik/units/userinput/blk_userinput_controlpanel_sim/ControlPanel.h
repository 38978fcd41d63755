#ifndef KAVRIK_UNITS_USERINPUT_CONTROLPANEL_H
#define KAVRIK_UNITS_USERINPUT_CONTROLPANEL_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace userinput {

/// Drives the robot by hand: the dialog's buttons count "vx_raw", "vy_raw" and "omega_raw" up and
/// down, its slider sets "speed"; the outputs "vx", "vy" and "omega" are the counts times the speed.
class ControlPanel : public plugin::simulation::Unit {
public:
  explicit ControlPanel(plugin::simulation::UnitDelegate& delegate);

  /// Zeroes the three counts; the speed stays as the user left it.
  void start() override;
  void step() override;

  /// a × b in 64 bits, held to the int range: counts clicked up to the limit cannot wrap over.
  static int saturatedProduct(int a, int b);

private:
  plugin::simulation::BoundVariable _speed{plugin::simulation::STATE_VARIABLE, "speed"};
  plugin::simulation::BoundVariable _vxRaw{plugin::simulation::STATE_VARIABLE, "vx_raw"};
  plugin::simulation::BoundVariable _vyRaw{plugin::simulation::STATE_VARIABLE, "vy_raw"};
  plugin::simulation::BoundVariable _omegaRaw{plugin::simulation::STATE_VARIABLE, "omega_raw"};
  plugin::simulation::BoundVariable _vx{plugin::simulation::OUTPUT_VARIABLE, "vx"};
  plugin::simulation::BoundVariable _vy{plugin::simulation::OUTPUT_VARIABLE, "vy"};
  plugin::simulation::BoundVariable _omega{plugin::simulation::OUTPUT_VARIABLE, "omega"};
};

} // namespace userinput
} // namespace units
} // namespace kavrik

#endif
