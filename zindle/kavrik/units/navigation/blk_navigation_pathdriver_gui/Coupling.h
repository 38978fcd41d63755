#ifndef KAVRIK_UNITS_NAVIGATION_DIALOG_COUPLING_H
#define KAVRIK_UNITS_NAVIGATION_DIALOG_COUPLING_H

#include <string>

#include <QGroupBox>

class QProgressBar;

namespace plugin {
namespace gui {
class UnitHistoryBundle;
class UnitWidget;
} // namespace gui
} // namespace plugin

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {
class LabeledDoubleSpinBox;
class LabeledSpinBox;
} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

namespace kavrik {
namespace units {
namespace navigation {
namespace dialog {

/// The coupling parameters of one set of the Path Driver ("v" or "omega"): rise time, gain range,
/// reset angle and reset minimum, each written to the block input prefix + "_cc_…" as the user
/// changes it, and a gauge of the present gain. Values from the histories are shown without
/// being written back.
class Coupling : public QGroupBox {
  Q_OBJECT
public:
  Coupling(plugin::gui::UnitWidget& dialog, const std::string& prefix, QWidget* parent = nullptr);

  void translate(const QString& title);
  void update(const plugin::gui::UnitHistoryBundle& bundle);
  /// The gauge, 0 to 100.
  void setValue(int value);

  tyk::qt::gui::widgets::LabeledSpinBox* raiseTime() const { return _raiseTime; }
  tyk::qt::gui::widgets::LabeledDoubleSpinBox* minimum() const { return _minimum; }
  tyk::qt::gui::widgets::LabeledDoubleSpinBox* maximum() const { return _maximum; }
  tyk::qt::gui::widgets::LabeledSpinBox* resetAngle() const { return _resetAngle; }
  tyk::qt::gui::widgets::LabeledDoubleSpinBox* resetMinimum() const { return _resetMinimum; }
  QProgressBar* gauge() const { return _gauge; }

private slots:
  void on_raiseTime_valueChanged(int value);
  void on_minimum_valueChanged(double value);
  void on_maximum_valueChanged(double value);
  void on_resetAngle_valueChanged(int value);
  void on_resetMinimum_valueChanged(double value);

private:
  enum { RaiseTime, Range, DeltaPhi, ResetMin };
  void writeRange();

  plugin::gui::UnitWidget& _dialog;
  std::string _names[4];
  tyk::qt::gui::widgets::LabeledSpinBox* _raiseTime;
  tyk::qt::gui::widgets::LabeledDoubleSpinBox* _minimum;
  tyk::qt::gui::widgets::LabeledDoubleSpinBox* _maximum;
  tyk::qt::gui::widgets::LabeledSpinBox* _resetAngle;
  tyk::qt::gui::widgets::LabeledDoubleSpinBox* _resetMinimum;
  QProgressBar* _gauge;
};

} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik

#endif
