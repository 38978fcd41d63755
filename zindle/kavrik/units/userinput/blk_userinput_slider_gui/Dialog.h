#ifndef KAVRIK_UNITS_USERINPUT_DIALOG_DIALOG_H
#define KAVRIK_UNITS_USERINPUT_DIALOG_DIALOG_H

#include "Slider.h"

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
namespace userinput {
namespace dialog {

/// The slider block's dialog: its range ("min", "max") and orientation ("horizontal").
class Dialog : public Slider {
  Q_OBJECT
public:
  explicit Dialog(plugin::gui::UnitDelegate& delegate);

  void translate() override;

  tyk::qt::gui::widgets::LabeledSpinBox* minimum() const { return _min; }
  tyk::qt::gui::widgets::LabeledSpinBox* maximum() const { return _max; }
  tyk::qt::gui::widgets::LabeledSpinBox* orientation() const { return _orientation; }

public slots:
  void on_min_valueChanged(int value);
  void on_max_valueChanged(int value);
  void on_orientation_valueChanged(int value);
  void on_minChanged(int minimum);
  void on_maxChanged(int maximum);
  void on_orientationChanged(int orientation);

private:
  tyk::qt::gui::widgets::LabeledSpinBox* _min;
  tyk::qt::gui::widgets::LabeledSpinBox* _max;
  tyk::qt::gui::widgets::LabeledSpinBox* _orientation;
};

} // namespace dialog
} // namespace userinput
} // namespace units
} // namespace kavrik

#endif
