#include "SH.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

SH::SH(plugin::simulation::UnitDelegate& delegate) : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void SH::start() { _held = Variant(); }

void SH::step() {
  if (!read(_sample).toBool()) {
    return;
  }
  _held = read(_in);
  write(_out, _held);
}

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
