#include "Scope.h"

#include "tyk/math/Vector.h"

namespace kavrik {
namespace units {
namespace display {

Scope::Scope(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE) {}

Scope::Scope(plugin::simulation::UnitDelegate& delegate, const tyk::core::Timer::Clock& clock)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE), _timer(clock) {}

void Scope::start() { _timer.start(); }

void Scope::stop() {}

void Scope::step() {
  const float now = _timer.msecsElapsed();
  for (int i = 0; i < _numChannels; ++i) {
    const Variant input = read(_channels[static_cast<std::size_t>(i)]);
    // A float input, the usual kind, is read in place; any other goes through the conversion.
    const float* exact = input.getIf<float>();
    const tyk::math::Vector<float, 2ul> point(now, exact ? *exact : input.toFloat());
    write(_points[static_cast<std::size_t>(i)], Variant(point));
  }
}

} // namespace display
} // namespace units
} // namespace kavrik
