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
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
