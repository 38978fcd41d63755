#include "ARB.h"

#include <cmath>

#include "tyk/core/PointF.h"
#include "tyk/core/Vector.h"
#include "tyk/core/linearapproximator.h"

namespace kavrik {
namespace units {
namespace basic {
namespace generator {

using tyk::core::PointF;
using tyk::core::variant::Variant;

namespace {

/// t brought into one period: t minus the truncated quotient t / period times the period. A
/// quotient that is not finite (period 0, a NaN or infinite time) holds the phase at 0. The
/// quotient is truncated in float, which equals the integer truncation wherever that is defined.
float phaseOf(float t, float period) {
  const float quotient = t / period;
  if (!std::isfinite(quotient)) {
    return 0.0f;
  }
  const float periods = std::trunc(quotient);
  return t - periods * period;
}

} // namespace

ARB::ARB(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE), _stepCounter(0), _timescaleMinimum(0),
      _timescaleMaximum(0) {}

void ARB::start() {
  writeStateVariable("showCross", Variant(true));
  _timer.start();
  _stepCounter = 0;
  _timescaleMinimum = readInput("timescale_minimum").toInt();
  _timescaleMaximum = readInput("timescale_maximum").toInt();
}

void ARB::stop() { writeStateVariable("showCross", Variant(false)); }

void ARB::step() {
  const std::int32_t timescale = read(_timescale).toInt();
  const float amplitude = static_cast<float>(read(_amplitude).toInt());
  const tyk::core::Vector<PointF> points = read(_points).get<tyk::core::Vector<PointF>>();
  if (points.isEmpty()) {
    write(_y, Variant(0.0f));
    return;
  }
  if (points.size() == 1) {
    write(_y, Variant(amplitude * static_cast<float>(points.at(0).y())));
    return;
  }
  const float period = static_cast<float>(points.at(points.size() - 1).x() - points.at(0).x());
  float t;
  if (timescale == _timescaleMinimum) {
    t = static_cast<float>(_stepCounter);
    ++_stepCounter;
  } else {
    t = _timer.msecsElapsed() / static_cast<float>(timescale);
  }
  const float phase = phaseOf(t, period);
  const double v = tyk::core::linearapproximator(points, phase);
  write(_crossPoint, Variant(PointF(phase, v)));
  write(_y, Variant(amplitude * static_cast<float>(v)));
}

} // namespace generator
} // namespace basic
} // namespace units
} // namespace kavrik
