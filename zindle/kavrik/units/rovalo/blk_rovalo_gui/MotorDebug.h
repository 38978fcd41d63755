#ifndef KAVRIK_UNITS_ROVALO_DIALOG_MOTORDEBUG_H
#define KAVRIK_UNITS_ROVALO_DIALOG_MOTORDEBUG_H

#include "plugin/gui/UnitDialog.h"

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {
class LabeledSpinBox;
}
} // namespace gui
namespace scope {
class View;
}
} // namespace qt
namespace rovalo {
namespace api2 {
struct MotorDebugData;
}
} // namespace rovalo
} // namespace tyk

namespace kavrik {
namespace units {
namespace rovalo {
namespace dialog {

/// Chooses the motor a motor debug block traces (its state variable "motor", shown counted from 1)
/// and plots the set-point, actual speed, current and control value of every trace record the
/// block delivers on "data".
class MotorDebug : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  /// Records of "data" kept between two refreshes: the robot may deliver several within one
  /// refresh period of the editor, and every one of them is plotted.
  static constexpr unsigned int RecordsKept = 16;

  explicit MotorDebug(plugin::gui::UnitDelegate& delegate);
  ~MotorDebug() override;
  void translate() override;
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;

  tyk::qt::scope::View* view() const { return _view; }

private slots:
  void on_motorSpinBox_valueChanged(int value);

private:
  /// Adds the record's samples to the four channels; false when it adds nothing.
  bool plot(const tyk::rovalo::api2::MotorDebugData& record);

  tyk::qt::gui::widgets::LabeledSpinBox* _motor;
  tyk::qt::scope::View* _view;
  bool _warnedShortRecord = false;
};

} // namespace dialog
} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
