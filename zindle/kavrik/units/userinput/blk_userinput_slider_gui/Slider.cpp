/*
 * Registers the slider block's four inputs and turns a history bundle into signals. An input for
 * which newestValue finds nothing stays silent, so listeners keep what they show. The range is
 * announced before the position.
 */
#include "Slider.h"

#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"

namespace kavrik {
namespace units {
namespace userinput {
namespace dialog {

typedef tyk::core::variant::Variant Variant;

Slider::Slider(plugin::gui::UnitDelegate& delegate) : UnitWidget(delegate) {
  delegate.registerInput("min", 1);
  delegate.registerInput("max", 1);
  delegate.registerInput("horizontal", 1);
  delegate.registerInput("value", 1);
}

void Slider::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  if (newestValue(bundle.getInputHistory("min"), &value)) {
    emit minChanged(value.toInt());
  }
  if (newestValue(bundle.getInputHistory("max"), &value)) {
    emit maxChanged(value.toInt());
  }
  if (newestValue(bundle.getInputHistory("horizontal"), &value)) {
    emit orientationChanged(value.toBool() ? Qt::Horizontal : Qt::Vertical);
  }
  // Comes after the range: if one bundle raises "max" from 100 to 200 and sets 150, announcing the
  // position first would clamp it to 100.
  if (newestValue(bundle.getInputHistory("value"), &value)) {
    emit valueChanged(value.toInt());
  }
}

void Slider::translate() {}

} // namespace dialog
} // namespace userinput
} // namespace units
} // namespace kavrik
