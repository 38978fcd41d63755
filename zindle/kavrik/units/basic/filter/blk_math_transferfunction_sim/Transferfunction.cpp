/*
 * Looks up "x" on the curve at each step and publishes the result twice, as the output "y" and as
 * the point for the dialog's cross. The block switches the cross on in start and off in stop.
 */
#include "Transferfunction.h"

#include "tyk/core/PointF.h"
#include "tyk/core/Vector.h"
#include "tyk/core/linearapproximator.h"

namespace kavrik {
namespace units {
namespace basic {
namespace filter {

using tyk::core::PointF;
using tyk::core::variant::Variant;

Transferfunction::Transferfunction(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void Transferfunction::start() { writeStateVariable("showCross", Variant(true)); }

void Transferfunction::stop() { writeStateVariable("showCross", Variant(false)); }

void Transferfunction::step() {
  // Read anew at every step, so an edited curve counts from the next step on.
  const tyk::core::Vector<PointF> points = read(_points).get<tyk::core::Vector<PointF>>();
  const double x = read(_x).toDouble();
  const double v = tyk::core::linearapproximator(points, x);
  write(_crossPoint, Variant(PointF(x, v)));
  write(_y, Variant(static_cast<float>(v)));
}

} // namespace filter
} // namespace basic
} // namespace units
} // namespace kavrik
