/*
 * Builds the double spin box, calls setupLayout and forwards the box's signals.
 */
#include "tyk/qt/gui/widgets/LabeledDoubleSpinBox.h"

#include "tyk/qt/gui/widgets/LabeledSpinBoxSignals.h"

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

LabeledDoubleSpinBox::LabeledDoubleSpinBox(QWidget* parent) : AbstractLabeledWidget(parent) { init(); }

LabeledDoubleSpinBox::LabeledDoubleSpinBox(const QString& text, QWidget* parent)
    : AbstractLabeledWidget(text, parent) {
  init();
}

void LabeledDoubleSpinBox::init() {
  // Comes first so that widget() has a box to return.
  _spinBox = new QDoubleSpinBox(this);
  setupLayout();
  // Value appears in no parameter, so it must be named; double picks the numeric valueChanged
  // overload.
  forwardSpinBoxSignals<double>(_spinBox, this);
}

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk
