#ifndef KAVRIK_UNITS_IMAGEPROCESSING_DIALOG_LINEDETECTOR_H
#define KAVRIK_UNITS_IMAGEPROCESSING_DIALOG_LINEDETECTOR_H

#include "plugin/gui/UnitDialog.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"
#include "tyk/qt/gui/widgets/ImageView.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace dialog {

/// Sets the threshold and the search band and shows the annotated edge image ("destimage"). A
/// box whose input a connection feeds is disabled.
class LineDetector : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit LineDetector(plugin::gui::UnitDelegate& delegate);
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

private slots:
  void on_threshold_valueChanged(int value);
  void on_searchStart_valueChanged(int value);
  void on_searchHeight_valueChanged(int value);

private:
  void enableWidgets();

  tyk::qt::gui::widgets::LabeledSpinBox* _threshold;
  tyk::qt::gui::widgets::LabeledSpinBox* _searchStart;
  tyk::qt::gui::widgets::LabeledSpinBox* _searchHeight;
  tyk::qt::gui::widgets::ImageView* _view;
};

} // namespace dialog
} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
