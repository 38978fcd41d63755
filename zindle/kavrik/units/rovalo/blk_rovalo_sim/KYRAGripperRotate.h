#ifndef KAVRIK_UNITS_ROVALO_KYRAGRIPPERROTATE_H
#define KAVRIK_UNITS_ROVALO_KYRAGRIPPERROTATE_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The two rotation bellows for "rotate": "b7" for negative, "b8" for positive values.
class KYRAGripperRotate : public plugin::simulation::Unit {
public:
  explicit KYRAGripperRotate(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  plugin::simulation::BoundVariable _rotateInput{plugin::simulation::INPUT_VARIABLE, "rotate"};
  plugin::simulation::BoundVariable _b7Output{plugin::simulation::OUTPUT_VARIABLE, "b7"};
  plugin::simulation::BoundVariable _b8Output{plugin::simulation::OUTPUT_VARIABLE, "b8"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
