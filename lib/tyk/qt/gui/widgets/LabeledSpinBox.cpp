/*
 * Builds the integer spin box, calls setupLayout and forwards the box's signals.
 */
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"

#include "tyk/qt/gui/widgets/LabeledSpinBoxSignals.h"

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

LabeledSpinBox::LabeledSpinBox(QWidget* parent) : AbstractLabeledWidget(parent) { init(); }

LabeledSpinBox::LabeledSpinBox(const QString& text, QWidget* parent) : AbstractLabeledWidget(text, parent) {
  init();
}

void LabeledSpinBox::init() {
  // The pointer must be set before setupLayout, as widget() returns it.
  _spinBox = new LabeledSpinBoxImpl(this);
  setupLayout();
  forwardSpinBoxSignals<int>(_spinBox, this);
}

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk
