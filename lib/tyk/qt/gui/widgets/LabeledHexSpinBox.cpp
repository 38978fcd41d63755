/*
 * Builds the hexadecimal spin box, calls setupLayout and forwards the box's signals.
 */
#include "tyk/qt/gui/widgets/LabeledHexSpinBox.h"

#include "tyk/qt/gui/widgets/LabeledSpinBoxSignals.h"

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

LabeledHexSpinBox::LabeledHexSpinBox(QWidget* parent) : AbstractLabeledWidget(parent) { init(); }

LabeledHexSpinBox::LabeledHexSpinBox(const QString& text, QWidget* parent)
    : AbstractLabeledWidget(text, parent) {
  init();
}

void LabeledHexSpinBox::init() {
  // Set before setupLayout, because widget() returns this pointer and it has no earlier value.
  _spinBox = new LabeledHexSpinBoxImpl(this);
  setupLayout();
  forwardSpinBoxSignals<int>(_spinBox, this);
}

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk
