/*
 * Binds a floating-point spin box to EditTracking, which holds the logic for committing, restoring
 * and colouring typed values. The methods here mostly forward to it, and it calls back into
 * readText and _committedValue. Float overloads first turn their argument into a double and then
 * take the double path.
 */
#include "tyk/qt/gui/widgets/DoubleSpinBox.h"

#include <cmath>
#include <limits>
#include <string>

#include "tyk/core/variant/Variant.h"

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

namespace {

double decimalValueOf(float value) {
  const std::string text = core::variant::Variant(value).toString();
  return core::variant::Variant(text).toDouble();
}

} // namespace

DoubleSpinBox::DoubleSpinBox() { init(); }

DoubleSpinBox::DoubleSpinBox(void* userData) : UserData<void*>(userData) { init(); }

void DoubleSpinBox::init() {
  setDisplayStyle(Normal);
  EditTracking<DoubleSpinBox>::connect(this);
}

void DoubleSpinBox::setValue(double value) { EditTracking<DoubleSpinBox>::setValue(this, value); }

void DoubleSpinBox::setValue(float value) { setValue(decimalValueOf(value)); }

void DoubleSpinBox::directSetValue(double value) { EditTracking<DoubleSpinBox>::directSetValue(this, value); }

void DoubleSpinBox::directSetValue(float value) { directSetValue(decimalValueOf(value)); }

void DoubleSpinBox::setMinimum(double value) {
  if (std::isnan(value)) {
    return;
  }
  EditTracking<DoubleSpinBox>::changeBound(this, [&] { QDoubleSpinBox::setMinimum(value); });
}

void DoubleSpinBox::setMaximum(double value) {
  if (std::isnan(value)) {
    return;
  }
  EditTracking<DoubleSpinBox>::changeBound(this, [&] { QDoubleSpinBox::setMaximum(value); });
}

// Each bound passes its own NaN check, so setRange(NaN, 5) changes only the maximum.
void DoubleSpinBox::setRange(double minimum, double maximum) {
  setMinimum(minimum);
  setMaximum(maximum);
}

void DoubleSpinBox::useMaximumRange() {
  // The lower bound is the negated maximum because numeric_limits<double>::min() is the smallest
  // positive normal value, not the most negative one.
  const double largest = std::numeric_limits<double>::max();
  setRange(-largest, largest);
}

bool DoubleSpinBox::isModified() const { return EditTracking<DoubleSpinBox>::isModified(this); }

double DoubleSpinBox::readText(const QString& text, bool* ok) const {
  // Read the way the box writes: in its locale, without decoration or group separators, so
  // that an untouched value reads back as itself in every locale.
  QString number = stripped(text);
  double value = locale().toDouble(number, ok);
  // Second try for text the locale refuses with its separators: with a comma as separator, a
  // refused "12,34" is read as 1234. ok must not be null, as it is read here.
  if (!*ok && !groupSeparator().isNull()) {
    number.remove(groupSeparator());
    value = locale().toDouble(number, ok);
  }
  return value;
}

void DoubleSpinBox::keyPressEvent(QKeyEvent* event) {
  // EditTracking ends in Base::keyPressEvent with Base being QDoubleSpinBox, so an override in
  // ScienceSpinBox would be bypassed.
  EditTracking<DoubleSpinBox>::keyPressEvent(this, event);
}

void DoubleSpinBox::focusOutEvent(QFocusEvent* event) {
  EditTracking<DoubleSpinBox>::focusOutEvent(this, event);
}

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk
