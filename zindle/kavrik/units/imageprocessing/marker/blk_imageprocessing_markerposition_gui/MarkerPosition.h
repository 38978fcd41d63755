#ifndef KAVRIK_UNITS_IMAGEPROCESSING_MARKER_DIALOG_MARKERPOSITION_H
#define KAVRIK_UNITS_IMAGEPROCESSING_MARKER_DIALOG_MARKERPOSITION_H

#include <QCheckBox>

#include "plugin/gui/UnitDialog.h"
#include "tyk/qt/gui/widgets/ImageView.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace marker {
namespace dialog {

/// The Marker Position block's wanted marker id ("id", -1 for none) and whether the found marker
/// is outlined ("visualizeposition"), above the block's visualisation ("imagevisualization").
/// The id cannot be edited while a connection feeds it.
class MarkerPosition : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit MarkerPosition(plugin::gui::UnitDelegate& delegate);
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

private slots:
  void on_visualizePosition_toggled(bool checked);
  void on_markerId_valueChanged(int id);

private:
  void enableWidgets();

  QCheckBox* _visualizePosition;
  tyk::qt::gui::widgets::LabeledSpinBox* _markerId;
  tyk::qt::gui::widgets::ImageView* _view;
};

} // namespace dialog
} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
