/*
 * Lays out six spin boxes in three titled groups and condenses their signals into two of its own.
 * A user's edit travels from a box through onValueChanged to valuesChanged, while a call to
 * setRanges silences the boxes, writes them together and reports once. The boxes themselves hold
 * the state, so the getters and ranges() read what is displayed. Nothing orders a minimum against
 * its maximum.
 */
#include "tyk/qt/colorrangefinder/SpinBoxGroup.h"

#include <QBoxLayout>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QSpinBox>

#include <cmath>

#include "tyk/qt/translation/Manager.h"

namespace tyk {
namespace qt {
namespace colorrangefinder {

namespace {

QSpinBox* makeHueBox(QWidget* parent) {
  QSpinBox* box = new QSpinBox(parent);
  box->setRange(0, 360);
  box->setSingleStep(10);
  box->setSuffix(QString::fromUtf8(" \xC2\xB0"));
  return box;
}

QDoubleSpinBox* makePercentBox(QWidget* parent) {
  QDoubleSpinBox* box = new QDoubleSpinBox(parent);
  box->setRange(0.0, 100.0);
  box->setSingleStep(10.0);
  box->setSuffix(QStringLiteral(" %"));
  // The box stores its value rounded to this one decimal, which is why setRanges has to round
  // before it compares.
  box->setDecimals(1);
  return box;
}

QGroupBox* makeGroup(QWidget* parent, QWidget* min, QWidget* max) {
  QGroupBox* group = new QGroupBox(parent);
  QFormLayout* form = new QFormLayout(group);
  form->addRow(QStringLiteral("Min:"), min);
  form->addRow(QStringLiteral("Max:"), max);
  return group;
}

/// The value a box takes for a requested bound: clamped into its range, or
/// the current one when the request is not a number.
double bounded(double requested, double current, double min, double max) {
  // NaN fails both comparisons below and would pass through unclamped, so it has to be caught
  // first.
  if (!std::isfinite(requested)) {
    return current;
  }
  return requested < min ? min : (requested > max ? max : requested);
}

} // namespace

// The boxes are created before the groups because makeGroup needs them; adding them to a form
// layout then hands them over to their group box as parent.
SpinBoxGroup::SpinBoxGroup(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), _hueMin(makeHueBox(this)), _hueMax(makeHueBox(this)), _satMin(makePercentBox(this)),
      _satMax(makePercentBox(this)), _valMin(makePercentBox(this)), _valMax(makePercentBox(this)) {
  _hue = makeGroup(this, _hueMin, _hueMax);
  _saturation = makeGroup(this, _satMin, _satMax);
  _value = makeGroup(this, _valMin, _valMax);

  QBoxLayout* layout =
      new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_hue);
  layout->addWidget(_saturation);
  layout->addWidget(_value);

  // valueChanged is emitted while the user types, editingFinished on Enter or loss of focus.
  // Listeners can therefore choose between live updates and completed edits.
  for (QSpinBox* box : {_hueMin, _hueMax}) {
    connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &SpinBoxGroup::onValueChanged);
    connect(box, &QSpinBox::editingFinished, this, &SpinBoxGroup::editingFinished);
  }
  for (QDoubleSpinBox* box : {_satMin, _satMax, _valMin, _valMax}) {
    connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &SpinBoxGroup::onValueChanged);
    connect(box, &QDoubleSpinBox::editingFinished, this, &SpinBoxGroup::editingFinished);
  }
  connect(&translation::Manager::singleton(), &translation::Manager::languageChanged, this,
          &SpinBoxGroup::translate);
  translate();
}

// Hue is clamped and then rounded to whole degrees: 400 becomes 360 and 59.6 becomes 60. The early
// return on equal values lets a listener write the same ranges back without starting a signal
// loop.
void SpinBoxGroup::setRanges(double hueMin, double hueMax, double satMin, double satMax, double valMin,
                             double valMax) {
  const int hMin = qRound(bounded(hueMin, _hueMin->value(), 0, 360));
  const int hMax = qRound(bounded(hueMax, _hueMax->value(), 0, 360));
  const double bounds[4] = {
      bounded(satMin, _satMin->value(), 0, 100), bounded(satMax, _satMax->value(), 0, 100),
      bounded(valMin, _valMin->value(), 0, 100), bounded(valMax, _valMax->value(), 0, 100)};
  QDoubleSpinBox* const boxes[4] = {_satMin, _satMax, _valMin, _valMax};

  bool same = hMin == _hueMin->value() && hMax == _hueMax->value();
  // A request of 33.333 becomes the text 33.3 and is read back as 33.3, matching a box that
  // already shows it. Comparing the raw numbers would report a change on each repeated call.
  for (int i = 0; i < 4 && same; ++i) {
    // Compare as the box would store the value (one decimal).
    same = boxes[i]->valueFromText(boxes[i]->textFromValue(bounds[i])) == boxes[i]->value();
  }
  if (same) {
    return;
  }

  QWidget* const all[6] = {_hueMin, _hueMax, _satMin, _satMax, _valMin, _valMax};
  // Unblocked, the boxes would emit valuesChanged one after another, and listeners would read a
  // mix of old and new bounds.
  for (QWidget* box : all) {
    box->blockSignals(true);
  }
  _hueMin->setValue(hMin);
  _hueMax->setValue(hMax);
  for (int i = 0; i < 4; ++i) {
    boxes[i]->setValue(bounds[i]);
  }
  for (QWidget* box : all) {
    box->blockSignals(false);
  }
  emit valuesChanged();
}

core::IntVector SpinBoxGroup::ranges() const {
  core::IntVector result;
  // The int casts cut off the decimal, so 33.9 % is returned as 33; the double getters keep it.
  result << hueMin() << hueMax() << int(satMin()) << int(satMax()) << int(valMin()) << int(valMax());
  return result;
}

int SpinBoxGroup::hueMin() const { return _hueMin->value(); }
int SpinBoxGroup::hueMax() const { return _hueMax->value(); }
double SpinBoxGroup::satMin() const { return _satMin->value(); }
double SpinBoxGroup::satMax() const { return _satMax->value(); }
double SpinBoxGroup::valMin() const { return _valMin->value(); }
double SpinBoxGroup::valMax() const { return _valMax->value(); }

void SpinBoxGroup::translate() {
  _hue->setTitle(tr("Hue"));
  _saturation->setTitle(tr("Saturation"));
  _value->setTitle(tr("Value"));
}

// Takes no argument, so the int and the double valueChanged signals can share this slot.
void SpinBoxGroup::onValueChanged() { emit valuesChanged(); }

} // namespace colorrangefinder
} // namespace qt
} // namespace tyk
