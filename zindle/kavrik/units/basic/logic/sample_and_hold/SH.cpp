#include "kavrik/units/basic/logic/sample_and_hold/SH.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {
namespace sample_and_hold {

SH::SH(plugin::simulation::UnitDelegate& delegate) : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void SH::start() { _held = Variant(); }

void SH::step() {
  if (!readInput("sample").toBool()) {
    return;
  }
  _held = readInput("in");
  writeOutput("out", _held);
}

} // namespace sample_and_hold
} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
