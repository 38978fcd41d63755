#ifndef KAVRIK_UNITS_IMAGEPROCESSING_DIALOG_SEGMENTEXTRACTOR_H
#define KAVRIK_UNITS_IMAGEPROCESSING_DIALOG_SEGMENTEXTRACTOR_H

#include "plugin/gui/UnitDialog.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"
#include "tyk/qt/gui/widgets/ImageView.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace dialog {

/// Selects the segment ("segment") and the minimum area ("minarea") and shows the incoming image
/// with the selected segment highlighted. A box whose input a connection feeds is disabled.
class SegmentExtractor : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit SegmentExtractor(plugin::gui::UnitDelegate& delegate);
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

private slots:
  void on_segmentSelector_valueChanged(int value);
  void on_minAreaSpinBox_valueChanged(int value);

private:
  void enableWidgets();
  void showSegment(int index);

  tyk::qt::gui::widgets::LabeledSpinBox* _segmentSelector;
  tyk::qt::gui::widgets::LabeledSpinBox* _minAreaSpinBox;
  tyk::qt::gui::widgets::ImageView* _view;
};

} // namespace dialog
} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
