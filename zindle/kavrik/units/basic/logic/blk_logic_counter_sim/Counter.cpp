/*
 * Finds edges by comparing "in" with its value at the previous step and leaves the direction of
 * counting to doCount().
 */
#include "Counter.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

Counter::Counter(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE), _count(0), _firstStep(true), _previousIn(false) {}

void Counter::start() {
  _firstStep = true;
  // An "in" that is already true at the first step therefore counts as a rising edge: with "init"
  // 5, counting up writes 6.
  _previousIn = false;
}

void Counter::step() {
  if (_firstStep) {
    _firstStep = false;
    _count = read(_init).toInt();
  }
  const bool onRising = read(_countOnRisingEdge).toBool();
  const bool onFalling = read(_countOnFallingEdge).toBool();
  const bool in = read(_in).toBool();
  const bool reset = read(_rst).toBool();
  if (reset) {
    _count = read(_init).toInt();
  } else if (onRising && in && !_previousIn) {
    doCount();
  } else if (onFalling && _previousIn && !in) {
    doCount();
  }
  // Also updated during a reset, so an edge in that step is dropped, not counted later.
  _previousIn = in;
  write(_out, Variant(_count));
}

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
