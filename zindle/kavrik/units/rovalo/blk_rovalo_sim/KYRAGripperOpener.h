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

private:
  plugin::simulation::BoundVariable _openInput{plugin::simulation::INPUT_VARIABLE, "open"};
  plugin::simulation::BoundVariable _closeInput{plugin::simulation::INPUT_VARIABLE, "close"};
  plugin::simulation::BoundVariable _rel1Output{plugin::simulation::OUTPUT_VARIABLE, "rel1"};
  plugin::simulation::BoundVariable _rel2Output{plugin::simulation::OUTPUT_VARIABLE, "rel2"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
