#ifndef CANVO_GUI_TIMESLICEDIALOG_H
#define CANVO_GUI_TIMESLICEDIALOG_H

#include <QDialog>
#include <QString>

#include "tessil/thread/XTime.h"

class QComboBox;
class QDialogButtonBox;

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {
class DoubleSpinBox;
}
} // namespace gui
} // namespace qt
} // namespace tyk

namespace canvo {
namespace gui {

/// Asks for a step's time slice as a value and a unit (s, ms or µs). Switching the unit keeps
/// the time and shows it in the new unit.
class TimeSliceDialog : public QDialog {
  Q_OBJECT
public:
  /// The largest time slice in seconds.
  static constexpr double MAX_SEC = 10.0;

  TimeSliceDialog(QWidget* parent, double seconds);

  /// The entered time, converted from the unit shown.
  util::XTime getTime() const;
  /// The value field's value read in the given unit.
  util::XTime getTime(const QString& unit) const;
  /// Shows the time in the unit that suits it best.
  void setTime(const util::XTime& time);
  /// Shows the seconds in the given unit.
  void setTime(double seconds, const QString& unit);

  tyk::qt::gui::widgets::DoubleSpinBox* valueField() const { return _value; }
  QComboBox* unitSelector() const { return _unit; }
  QString currentUnit() const { return _currentUnit; }

private slots:
  void on_unitSelector_currentIndexChanged(const QString& unit);

private:
  tyk::qt::gui::widgets::DoubleSpinBox* _value;
  QComboBox* _unit;
  QDialogButtonBox* _buttons = nullptr;
  QString _currentUnit;
};

} // namespace gui
} // namespace canvo

#endif
