/*
 * Keeps one bit between steps and writes it at every step, also while held; the numbered gate
 * inputs play no part here.
 */
#include "RS.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

RS::RS(plugin::simulation::UnitDelegate& delegate) : LogicGate(delegate), _state(false) {}

void RS::start() { _state = false; }

void RS::step() {
  const bool reset = read(_r).toBool();
  const bool set = read(_s).toBool();
  const bool hold = read(_par).toBool();
  if (!hold) {
    if (set) {
      _state = true;
    }
    // Comes after the set, so with both true the state ends false.
    if (reset) {
      _state = false;
    }
  }
  writeQ(_state);
}

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
