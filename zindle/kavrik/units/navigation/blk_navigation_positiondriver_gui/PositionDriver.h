#ifndef KAVRIK_UNITS_NAVIGATION_DIALOG_POSITIONDRIVER_H
#define KAVRIK_UNITS_NAVIGATION_DIALOG_POSITIONDRIVER_H

#include <QString>

#include "plugin/gui/UnitDialog.h"

class QComboBox;
class QLabel;

namespace tyk {
namespace qt {
namespace discreteapproximator {
class View;
}
namespace gui {
namespace widgets {
class LabeledSpinBox;
}
} // namespace gui
} // namespace qt
} // namespace tyk

namespace kavrik {
namespace units {
namespace navigation {
namespace dialog {

/// The Position Driver's dialog: the velocity and angular velocity curves, the movement mode and
/// the two ramp times, each written to the block input of the same name; while the block runs,
/// each curve shows the controller's working point and a label names the movement it runs.
/// Values from the histories are shown without being written back (an empty curve excepted: the
/// editor's default curve that replaces it is written).
class PositionDriver : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit PositionDriver(plugin::gui::UnitDelegate& delegate);

  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;
  void updateActiveMovement(int movement);

  tyk::qt::discreteapproximator::View* velocityView() const { return _vview; }
  tyk::qt::discreteapproximator::View* angularVelocityView() const { return _omegaview; }
  QComboBox* movement() const { return _movement; }
  tyk::qt::gui::widgets::LabeledSpinBox* velocityRamp() const { return _vramp; }
  tyk::qt::gui::widgets::LabeledSpinBox* angularVelocityRamp() const { return _omegaramp; }
  QLabel* activeMovement() const { return _activeMovement; }

public slots:
  void on_vview_dataChanged();
  void on_omegaview_dataChanged();
  void on_movement_activated(int index);
  void on_vramp_valueChanged(int value);
  void on_omegaramp_valueChanged(int value);

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  tyk::qt::discreteapproximator::View* _vview;
  tyk::qt::discreteapproximator::View* _omegaview;
  QComboBox* _movement;
  tyk::qt::gui::widgets::LabeledSpinBox* _vramp;
  tyk::qt::gui::widgets::LabeledSpinBox* _omegaramp;
  QLabel* _activeMovement;
  QString _activeMovementPrefix;
};

} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik

#endif
