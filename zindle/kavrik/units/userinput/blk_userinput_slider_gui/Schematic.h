#ifndef KAVRIK_UNITS_USERINPUT_DIALOG_SCHEMATIC_H
#define KAVRIK_UNITS_USERINPUT_DIALOG_SCHEMATIC_H

#include "Slider.h"

class QSlider;

namespace kavrik {
namespace units {
namespace userinput {
namespace dialog {

/// The slider drawn inside the block symbol: dragging it writes the input "value".
class Schematic : public Slider {
  Q_OBJECT
public:
  explicit Schematic(plugin::gui::UnitDelegate& delegate);

  QSize sizeHint() const override;
  QSlider* slider() const { return _slider; }

public slots:
  void on_slider_valueChanged(int value);
  void on_minChanged(int minimum);
  void on_maxChanged(int maximum);
  void on_orientationChanged(int orientation);
  void on_valueChanged(int value);

private:
  QSlider* _slider;
};

} // namespace dialog
} // namespace userinput
} // namespace units
} // namespace kavrik

#endif
