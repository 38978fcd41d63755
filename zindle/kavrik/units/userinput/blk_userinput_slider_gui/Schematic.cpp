/*
 * Fills the block symbol with a QSlider and keeps it in step with the block's inputs. Moving the
 * slider writes "value". Changes of range and position that the base class announces are applied
 * with the slider's signals blocked, so a refresh is not echoed as a write.
 */
#include "Schematic.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>

namespace kavrik {
namespace units {
namespace userinput {
namespace dialog {

typedef tyk::core::variant::Variant Variant;

Schematic::Schematic(plugin::gui::UnitDelegate& delegate) : Slider(delegate), _slider(new QSlider(this)) {
  _slider->setObjectName("slider");
  // The range must precede the value: against QSlider's default maximum of 99, a stored 150 would
  // be cut to 99 and stay there.
  _slider->setRange(readInput("min").toInt(), readInput("max").toInt());
  _slider->setOrientation(readInput("horizontal").toBool() ? Qt::Horizontal : Qt::Vertical);
  _slider->setValue(readInput("value").toInt());
  _slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  QHBoxLayout* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_slider);

  // Connected after the slider is filled, so the stored position is not written back during
  // construction.
  connect(_slider, &QSlider::valueChanged, this, &Schematic::on_slider_valueChanged);
  connect(this, &Slider::minChanged, this, &Schematic::on_minChanged);
  connect(this, &Slider::maxChanged, this, &Schematic::on_maxChanged);
  connect(this, &Slider::orientationChanged, this, &Schematic::on_orientationChanged);
  connect(this, &Slider::valueChanged, this, &Schematic::on_valueChanged);
}

QSize Schematic::sizeHint() const { return QSize(100, 50); }

void Schematic::on_slider_valueChanged(int value) { writeInput("value", Variant(value)); }

// A new range or orientation only shapes the slider: the position it may clamp is not written back.
void Schematic::on_minChanged(int minimum) {
  const QSignalBlocker blocker(_slider);
  _slider->setMinimum(minimum);
}

void Schematic::on_maxChanged(int maximum) {
  const QSignalBlocker blocker(_slider);
  _slider->setMaximum(maximum);
}

void Schematic::on_orientationChanged(int orientation) {
  // Needs no blocker, as a change of orientation leaves the position alone and emits no
  // valueChanged.
  _slider->setOrientation(orientation == Qt::Horizontal ? Qt::Horizontal : Qt::Vertical);
}

void Schematic::on_valueChanged(int value) {
  const QSignalBlocker blocker(_slider);
  // A value outside the current range is clamped on display and the input keeps its own: 150 in a
  // range of 0 to 100 shows as 100.
  _slider->setValue(value);
}

} // namespace dialog
} // namespace userinput
} // namespace units
} // namespace kavrik
