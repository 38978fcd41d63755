/*
 * Edits three of the slider block's inputs through labelled spin boxes. A user's edit runs from
 * the box's signal to a slot that writes the input. A value from the host runs from the base
 * class's signal to a slot that sets the box with its signals blocked, so the two paths do not
 * feed each other.
 */
#include "Dialog.h"

#include <QHBoxLayout>
#include <QSignalBlocker>

#include "tyk/qt/gui/widgets/LabeledSpinBox.h"

namespace kavrik {
namespace units {
namespace userinput {
namespace dialog {

typedef tyk::core::variant::Variant Variant;
using tyk::qt::gui::widgets::LabeledSpinBox;

namespace {

LabeledSpinBox* spinBox(const char* name, int minimum, int maximum, int value, QWidget* parent) {
  LabeledSpinBox* box = new LabeledSpinBox(parent);
  box->setObjectName(name);
  // The range goes in before the value, because a Qt spin box clamps a value to the range it has
  // at that moment: -25 set against a range starting at 0 would become 0.
  box->setRange(minimum, maximum);
  box->setValue(value);
  return box;
}

} // namespace

Dialog::Dialog(plugin::gui::UnitDelegate& delegate)
    : Slider(delegate), _min(spinBox("min", -1000000, 0, readInput("min").toInt(), this)),
      _max(spinBox("max", 0, 10000000, readInput("max").toInt(), this)),
      _orientation(spinBox("orientation", 0, 1, readInput("horizontal").toBool() ? 1 : 0, this)) {
  QHBoxLayout* layout = new QHBoxLayout(this);
  layout->addWidget(_min);
  layout->addWidget(_max);
  layout->addWidget(_orientation);

  // Connected after the boxes are filled, so opening the dialog writes nothing back.
  connect(_min, QOverload<int>::of(&LabeledSpinBox::valueChanged), this, &Dialog::on_min_valueChanged);
  connect(_max, QOverload<int>::of(&LabeledSpinBox::valueChanged), this, &Dialog::on_max_valueChanged);
  connect(_orientation, QOverload<int>::of(&LabeledSpinBox::valueChanged), this,
          &Dialog::on_orientation_valueChanged);
  connect(this, &Slider::minChanged, this, &Dialog::on_minChanged);
  connect(this, &Slider::maxChanged, this, &Dialog::on_maxChanged);
  connect(this, &Slider::orientationChanged, this, &Dialog::on_orientationChanged);
  translate();
}

void Dialog::translate() {
  _min->setLabelText(trans("Minimum"));
  _max->setLabelText(trans("Maximum"));
  _orientation->setLabelText(trans("Orientation"));
}

void Dialog::on_min_valueChanged(int value) { writeInput("min", Variant(value)); }

void Dialog::on_max_valueChanged(int value) { writeInput("max", Variant(value)); }

// The box works as a switch: 1 stores true for horizontal, 0 stores false.
void Dialog::on_orientation_valueChanged(int value) { writeInput("horizontal", Variant(value > 0)); }

void Dialog::on_minChanged(int minimum) {
  // Without the blocker, setValue would emit valueChanged and write the value just received back
  // to the input.
  const QSignalBlocker blocker(_min);
  _min->setValue(minimum);
}

void Dialog::on_maxChanged(int maximum) {
  const QSignalBlocker blocker(_max);
  _max->setValue(maximum);
}

void Dialog::on_orientationChanged(int orientation) {
  const QSignalBlocker blocker(_orientation);
  // Qt::Vertical is 2, which lies outside the box's range of 0 to 1, so the enum is mapped to the
  // switch.
  _orientation->setValue(orientation == Qt::Horizontal ? 1 : 0);
}

} // namespace dialog
} // namespace userinput
} // namespace units
} // namespace kavrik
