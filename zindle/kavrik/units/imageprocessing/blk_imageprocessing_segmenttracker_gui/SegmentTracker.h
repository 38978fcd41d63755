#ifndef KAVRIK_UNITS_IMAGEPROCESSING_DIALOG_SEGMENTTRACKER_H
#define KAVRIK_UNITS_IMAGEPROCESSING_DIALOG_SEGMENTTRACKER_H

#include "plugin/gui/UnitDialog.h"
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include "tyk/qt/gui/widgets/ImageView.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace dialog {

/// Sets the start rule ("init") and the minimum area ("minarea") and shows the annotated image.
class SegmentTracker : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit SegmentTracker(plugin::gui::UnitDelegate& delegate);
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

private slots:
  void on_init_activated(int index);
  void on_minarea_valueChanged(int value);

private:
  QLabel* _initLabel;
  QComboBox* _init;
  QLabel* _minareaLabel;
  QSpinBox* _minarea;
  tyk::qt::gui::widgets::ImageView* _view;
};

} // namespace dialog
} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
