#ifndef KAVRIK_UNITS_ROVALO_DIALOG_POSITIONSELECTOR_H
#define KAVRIK_UNITS_ROVALO_DIALOG_POSITIONSELECTOR_H

#include <vector>

#include "plugin/gui/UnitDialog.h"

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {
class LabeledDoubleSpinBox;
}
} // namespace gui
} // namespace qt
} // namespace tyk

namespace kavrik {
namespace units {
namespace rovalo {
namespace dialog {

/// The per-axis tolerances of an arm position selector block: spin box i edits the input
/// "axis<i>_delta" (degrees, 0 to 90) for the nine axes 0 to 8.
class PositionSelector : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  static constexpr int Axes = 9;

  explicit PositionSelector(plugin::gui::UnitDelegate& delegate);
  ~PositionSelector() override;
  void translate() override;
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;

  const std::vector<tyk::qt::gui::widgets::LabeledDoubleSpinBox*>& axes() const { return _axes; }

private slots:
  void on_axes_delta_valueChanged(double value);

private:
  std::vector<tyk::qt::gui::widgets::LabeledDoubleSpinBox*> _axes;
};

} // namespace dialog
} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
