#ifndef KAVRIK_UNITS_BASIC_FILTER_DIALOG_MEAN_H
#define KAVRIK_UNITS_BASIC_FILTER_DIALOG_MEAN_H

#include "plugin/gui/UnitDialog.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"

namespace kavrik {
namespace units {
namespace basic {
namespace filter {
namespace dialog {

/// The mean filter's dialog: the depth "n", how many of the last inputs the mean takes.
class Mean : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit Mean(plugin::gui::UnitDelegate& delegate);
  ~Mean() override;

  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

  tyk::qt::gui::widgets::LabeledSpinBox* depth() const { return _n; }

public slots:
  void on_n_valueChanged(int value);

private:
  tyk::qt::gui::widgets::LabeledSpinBox* _n;
};

} // namespace dialog
} // namespace filter
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
