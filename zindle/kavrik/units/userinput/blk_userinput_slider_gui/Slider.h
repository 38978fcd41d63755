#ifndef KAVRIK_UNITS_USERINPUT_DIALOG_SLIDER_H
#define KAVRIK_UNITS_USERINPUT_DIALOG_SLIDER_H

#include "plugin/gui/UnitWidget.h"

namespace kavrik {
namespace units {
namespace userinput {
namespace dialog {

/// What the slider block's two widgets share: it watches the inputs "min", "max", "horizontal"
/// and "value" and announces each new value with a signal, so that both widgets follow changes
/// made elsewhere.
class Slider : public plugin::gui::UnitWidget {
  Q_OBJECT
public:
  explicit Slider(plugin::gui::UnitDelegate& delegate);

  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitWidget::update;
  void translate() override;

signals:
  void minChanged(int minimum);
  void maxChanged(int maximum);
  /// A Qt orientation: 1 horizontal, 2 vertical.
  void orientationChanged(int orientation);
  void valueChanged(int value);
};

} // namespace dialog
} // namespace userinput
} // namespace units
} // namespace kavrik

#endif
