/*
 * Gives the Position View block a run-time side whose start and step do nothing.
 */
#include "PositionView.h"

namespace kavrik {
namespace units {
namespace navigation {

PositionView::PositionView(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void PositionView::start() {}

void PositionView::step() {}

} // namespace navigation
} // namespace units
} // namespace kavrik
