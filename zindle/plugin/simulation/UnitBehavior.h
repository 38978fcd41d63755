#ifndef PLUGIN_SIMULATION_UNITBEHAVIOR_H
#define PLUGIN_SIMULATION_UNITBEHAVIOR_H

#include <cstdint>

namespace plugin {
namespace simulation {

/// How often the host steps a unit.
enum UnitBehavior_t : std::int32_t {
  /// Only in a cycle in which an input changed, or after the unit asked with setValueChangedAsync().
  STEP_ON_CHANGE = 0,
  /// In every cycle in which the schedule fires the unit.
  STEP_EVERY_CYCLE = 1
};

} // namespace simulation
} // namespace plugin

#endif
