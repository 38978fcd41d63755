#include "PositionView.h"

namespace kavrik {
namespace units {
namespace navigation {
namespace dialog {

PositionView::PositionView(plugin::gui::UnitDelegate& delegate) : UnitDialog(delegate) { translate(); }

void PositionView::update(const plugin::gui::UnitHistoryBundle&) {}

void PositionView::translate() {}

} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik
