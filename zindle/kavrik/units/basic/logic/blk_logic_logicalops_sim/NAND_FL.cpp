#include "NAND_FL.h"

#include <algorithm>
#include <iterator>

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

NAND_FL::NAND_FL(plugin::simulation::UnitDelegate& delegate) : LogicGate(delegate), _previous() {}

void NAND_FL::start() { std::fill(std::begin(_previous), std::end(_previous), false); }

void NAND_FL::step() {
  bool allBefore = true;
  bool falseNow = false;
  for (int i = 0; i < INPUT_COUNT; ++i) {
    const bool now = readGateInput(i + 1);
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
