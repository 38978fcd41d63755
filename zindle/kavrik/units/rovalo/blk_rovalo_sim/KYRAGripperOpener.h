#ifndef KAVRIK_UNITS_ROVALO_KYRAGRIPPEROPENER_H
#define KAVRIK_UNITS_ROVALO_KYRAGRIPPEROPENER_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The two gripper valves for the commands "open" and "close".
class KYRAGripperOpener : public plugin::simulation::Unit {
public:
  explicit KYRAGripperOpener(plugin::simulation::UnitDelegate& delegate);
  void step() override;
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
