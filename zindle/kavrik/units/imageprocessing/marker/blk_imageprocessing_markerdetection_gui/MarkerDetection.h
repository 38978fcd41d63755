#ifndef KAVRIK_UNITS_IMAGEPROCESSING_MARKER_DIALOG_MARKERDETECTION_H
#define KAVRIK_UNITS_IMAGEPROCESSING_MARKER_DIALOG_MARKERDETECTION_H

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "plugin/gui/UnitDialog.h"
#include "tyk/qt/gui/widgets/ImageView.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace marker {
namespace dialog {

/// The Marker Detection block's settings: the threshold method ("threshold_method", 0 fixed,
/// 1 adaptive) and its two parameters, whether the visualisation draws the markers
/// ("visualizepositions") or shows the threshold image ("showthresholdimage"); the visualisation
/// ("imagevisualization") below them. "Generate markers" starts the marker generator program.
/// A setting fed by a connection in the diagram cannot be edited here.
class MarkerDetection : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit MarkerDetection(plugin::gui::UnitDelegate& delegate);
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

private slots:
  void on_visualizePositions_toggled(bool checked);
  void on_showthresholdimage_toggled(bool checked);
  void on_threshold_method_currentIndexChanged(int index);
  void on_threshold_param1_valueChanged(int value);
  void on_threshold_param2_valueChanged(int value);
  void on_printMarkers_clicked();

private:
  void setMethod(int method);
  void enableWidgets();

  QPushButton* _printMarkers;
  QCheckBox* _visualizePositions;
  QCheckBox* _showThresholdImage;
  QComboBox* _thresholdMethod;
  tyk::qt::gui::widgets::LabeledSpinBox* _param1;
  tyk::qt::gui::widgets::LabeledSpinBox* _param2;
  tyk::qt::gui::widgets::ImageView* _view;
};

} // namespace dialog
} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
