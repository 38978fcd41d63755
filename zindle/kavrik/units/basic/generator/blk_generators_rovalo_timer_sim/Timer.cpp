/*
 * Turns the level of "reset" into single events: _reset remembers that the timer was already
 * stopped, so a held reset acts once and the first step after it restarts the timer.
 */
#include "Timer.h"

namespace kavrik {
namespace units {
namespace basic {
namespace generator {

using tyk::core::variant::Variant;

Timer::Timer(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE), _reset(false) {}

void Timer::start() {
  _timer.start();
  _reset = false;
}

void Timer::step() {
  const bool reset = read(_resetInput).toBool();
  if (!reset) {
    // Written before the restart below, so this step still reports the stopped timer.
    write(_time, Variant(_timer.msecsElapsed()));
    if (_reset) {
      _reset = false;
      _timer.start();
    }
  } else if (!_reset) {
    _timer.reset();
    _reset = true;
    write(_time, Variant(0.0f));
  }
}

} // namespace generator
} // namespace basic
} // namespace units
} // namespace kavrik
