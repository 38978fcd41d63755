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
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
