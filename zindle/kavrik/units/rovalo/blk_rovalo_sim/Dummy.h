#ifndef KAVRIK_UNITS_ROVALO_DUMMY_H
#define KAVRIK_UNITS_ROVALO_DUMMY_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The fleet-job blocks: they may stand in a diagram and run, and read and write nothing.
class Dummy : public plugin::simulation::Unit {
public:
  explicit Dummy(plugin::simulation::UnitDelegate& delegate);
  void start() override;
  void step() override;
  void stop() override;
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
