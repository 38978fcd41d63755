#ifndef KAVRIK_UNITS_ROVALO_DIALOG_MOTOR_H
#define KAVRIK_UNITS_ROVALO_DIALOG_MOTOR_H

#include "plugin/gui/UnitDialog.h"

class QCheckBox;

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {
class LabeledSpinBox;
}
} // namespace gui
} // namespace qt
} // namespace tyk

namespace kavrik {
namespace units {
namespace rovalo {
namespace dialog {

/// The settings a motor block keeps in its inputs: acceleration, the three controller gains and
/// two switches. The acceleration field is locked while a connection feeds "accel".
class Motor : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit Motor(plugin::gui::UnitDelegate& delegate);
  ~Motor() override;
  void translate() override;
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;

  /// Enables the acceleration field exactly when no connection ends at "accel".
  void enableWidgets();

private slots:
  void on_accel_valueChanged(int value);
  void on_kp_valueChanged(int value);
  void on_ki_valueChanged(int value);
  void on_kd_valueChanged(int value);
  void on_useControllerDefaults_stateChanged(int state);
  void on_resetOnStart_stateChanged(int state);

private:
  tyk::qt::gui::widgets::LabeledSpinBox* _accel;
  tyk::qt::gui::widgets::LabeledSpinBox* _kp;
  tyk::qt::gui::widgets::LabeledSpinBox* _ki;
  tyk::qt::gui::widgets::LabeledSpinBox* _kd;
  QCheckBox* _useControllerDefaults;
  QCheckBox* _resetOnStart;
};

} // namespace dialog
} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
