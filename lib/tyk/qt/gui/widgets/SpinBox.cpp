/*
 * Connects an integer spin box to EditTracking, which receives its value changes, key presses and
 * focus losses with the box itself as argument. What remains here is the int side: reading a
 * number out of decorated text and turning double bounds into int ones.
 */
#include "tyk/qt/gui/widgets/SpinBox.h"

#include <cmath>

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

namespace {

// Clamps before the cast, because casting a double outside the int range is undefined: 3e9 gives
// 2147483647 and -7.9 gives -7. NaN passes both comparisons, so callers must filter it out first.
int toIntBound(double value) {
  if (value >= 2147483647.0) {
    return 2147483647;
  }
  if (value <= -2147483648.0) {
    return -2147483647 - 1;
  }
  return static_cast<int>(value);
}

} // namespace

SpinBox::SpinBox() { init(); }

SpinBox::SpinBox(void* userData) : UserData<void*>(userData) { init(); }

void SpinBox::init() {
  setDisplayStyle(Normal);
  EditTracking<SpinBox>::connect(this);
}

void SpinBox::setValue(int value) { EditTracking<SpinBox>::setValue(this, value); }

void SpinBox::directSetValue(int value) { EditTracking<SpinBox>::directSetValue(this, value); }

void SpinBox::setMinimum(double value) {
  if (std::isnan(value)) {
    return;
  }
  // The lambda holds value by reference, so it must run before this method returns.
  EditTracking<SpinBox>::changeBound(this, [&] { QSpinBox::setMinimum(toIntBound(value)); });
}

void SpinBox::setMaximum(double value) {
  if (std::isnan(value)) {
    return;
  }
  EditTracking<SpinBox>::changeBound(this, [&] { QSpinBox::setMaximum(toIntBound(value)); });
}

bool SpinBox::isModified() const { return EditTracking<SpinBox>::isModified(this); }

int SpinBox::readText(const QString& text, bool* ok) const {
  // Prefix and suffix are the box's decoration, not part of the number.
  QString number = text;
  if (!prefix().isEmpty() && number.startsWith(prefix())) {
    number.remove(0, prefix().size());
  }
  if (!suffix().isEmpty() && number.endsWith(suffix())) {
    number.chop(suffix().size());
  }
  *ok = true;
  return number.trimmed().toInt(nullptr, 10);
}

void SpinBox::keyPressEvent(QKeyEvent* event) { EditTracking<SpinBox>::keyPressEvent(this, event); }

void SpinBox::focusOutEvent(QFocusEvent* event) { EditTracking<SpinBox>::focusOutEvent(this, event); }

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk
