/*
 * Writes a one-step pulse when the and of all inputs falls.
 */
#include "NAND_FL.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

NAND_FL::NAND_FL(plugin::simulation::UnitDelegate& delegate) : EdgeGate(delegate) {}

void NAND_FL::step() {
  bool allBefore = true;
  bool falseNow = false;
  for (int i = 0; i < INPUT_COUNT; ++i) {
    const bool now = readGateInput(i + 1);
    // Must come before _previous[i] is overwritten. After start() the entries are false, so the
    // first step cannot give a pulse.
    allBefore = allBefore && _previous[i];
    _previous[i] = now;
    falseNow = falseNow || !now;
  }
  writeQ(allBefore && falseNow);
}

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
