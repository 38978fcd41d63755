#ifndef KAVRIK_UNITS_NAVIGATION_DIALOG_POSITIONVIEW_H
#define KAVRIK_UNITS_NAVIGATION_DIALOG_POSITIONVIEW_H

#include "plugin/gui/UnitDialog.h"

namespace kavrik {
namespace units {
namespace navigation {
namespace dialog {

/// The Position View's dialog: an empty window.
class PositionView : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit PositionView(plugin::gui::UnitDelegate& delegate);

  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;
};

} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik

#endif
