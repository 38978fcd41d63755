#ifndef KAVRIK_UNITS_BASIC_FILTER_DIALOG_TRANSFERFUNCTION_H
#define KAVRIK_UNITS_BASIC_FILTER_DIALOG_TRANSFERFUNCTION_H

#include "kavrik/units/basic/dialogsupport/CurveInput.h"
#include "plugin/gui/UnitDialog.h"

namespace kavrik {
namespace units {
namespace basic {
namespace filter {
namespace dialog {

/// The transfer function's dialog: the curve editor on the block's characteristic, over the
/// editor's whole range, with the block's operating point as a cross while a program runs.
class Transferfunction : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit Transferfunction(plugin::gui::UnitDelegate& delegate);
  ~Transferfunction() override;

  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  /// The dialog has no texts of its own; the editor translates its tabs itself.
  void translate() override;

  tyk::qt::discreteapproximator::View* view() const { return _view; }

public slots:
  void on_view_dataChanged();

protected:
  /// Taken here: no help menu of the base widget, nothing passed to the parent.
  void mousePressEvent(QMouseEvent* event) override;

private:
  tyk::qt::discreteapproximator::View* _view;
  CurveInput _points;
};

} // namespace dialog
} // namespace filter
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
