#ifndef PLUGIN_SIMULATION_DUMMYUNIT_H
#define PLUGIN_SIMULATION_DUMMYUNIT_H

#include "plugin/simulation/Unit.h"

namespace plugin {
namespace simulation {

/// A unit that does nothing, stepped every cycle.
class DummyUnit : public Unit {
public:
  explicit DummyUnit(UnitDelegate& delegate);
  ~DummyUnit() override;

  void step() override;
};

} // namespace simulation
} // namespace plugin

#endif
