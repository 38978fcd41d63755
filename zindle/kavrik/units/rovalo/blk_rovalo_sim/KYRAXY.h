#ifndef KAVRIK_UNITS_ROVALO_KYRAXY_H
#define KAVRIK_UNITS_ROVALO_KYRAXY_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The three bellows pressures of one arm segment bent towards ("x", "y").
class KYRAXY : public plugin::simulation::Unit {
public:
  explicit KYRAXY(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  plugin::simulation::BoundVariable _xInput{plugin::simulation::INPUT_VARIABLE, "x"};
  plugin::simulation::BoundVariable _yInput{plugin::simulation::INPUT_VARIABLE, "y"};
  plugin::simulation::BoundVariable _b0Output{plugin::simulation::OUTPUT_VARIABLE, "b0"};
  plugin::simulation::BoundVariable _b1Output{plugin::simulation::OUTPUT_VARIABLE, "b1"};
  plugin::simulation::BoundVariable _b2Output{plugin::simulation::OUTPUT_VARIABLE, "b2"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
