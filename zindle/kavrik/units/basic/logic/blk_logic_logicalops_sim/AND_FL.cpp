/*
 * Writes a one-step pulse when the and of all inputs rises.
 */
#include "AND_FL.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

AND_FL::AND_FL(plugin::simulation::UnitDelegate& delegate) : EdgeGate(delegate) {}

void AND_FL::step() {
  bool wasFalse = false;
  bool allNow = true;
  // Runs through all inputs without an early exit, so that every _previous entry is refreshed.
  // After start() they are false, so inputs all true at the first step give a pulse.
  for (int i = 0; i < INPUT_COUNT; ++i) {
    const bool now = readGateInput(i + 1);
    wasFalse = wasFalse || !_previous[i];
    allNow = allNow && now;
    _previous[i] = now;
  }
  writeQ(wasFalse && allNow);
}

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
