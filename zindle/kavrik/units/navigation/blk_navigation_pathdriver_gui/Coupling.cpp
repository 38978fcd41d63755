/*
 * Shows and edits one set of coupling parameters. The constructor builds the boxes, fills them
 * from the block's inputs and only then connects the signals. From there data runs two ways: an
 * edit goes through a slot to writeInput on the dialog, while update brings newer values from the
 * histories into the boxes with their signals blocked, so that they do not return to the block as
 * edits. Minimum and maximum share one input and are kept in order while the user edits them.
 */
#include "Coupling.h"

#include <cmath>
#include <limits>

#include <QHBoxLayout>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "plugin/gui/UnitWidget.h"
#include "tyk/core/Vector.h"
#include "tyk/qt/gui/widgets/LabeledDoubleSpinBox.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"

namespace kavrik {
namespace units {
namespace navigation {
namespace dialog {

typedef tyk::core::variant::Variant Variant;
using tyk::qt::gui::widgets::LabeledDoubleSpinBox;
using tyk::qt::gui::widgets::LabeledSpinBox;

namespace {

/// A number that is no finite number is shown as the fallback.
double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

/// Minimum and maximum of a range value; a range of fewer than two elements shows 0 and 1.
void readRange(const Variant& value, double& minimum, double& maximum) {
  const tyk::core::Vector<float> range = value.get<tyk::core::Vector<float>>();
  minimum = 0.0;
  maximum = 1.0;
  if (range.size() >= 2) {
    // Each end falls back on its own: NaN and 0.5 are read as 0 and 0.5. The order of the two is
    // not checked here.
    minimum = finiteOr(range.at(0), 0.0);
    maximum = finiteOr(range.at(1), 1.0);
  }
}

// Shared by the gain range and the reset minimum, so that all three boxes have the same limits and
// step.
LabeledDoubleSpinBox* unitInterval(QWidget* parent) {
  LabeledDoubleSpinBox* box = new LabeledDoubleSpinBox(parent);
  box->setRange(0.0, 1.0);
  box->setSingleStep(0.05);
  return box;
}

} // namespace

// The names stand in the order of the enum RaiseTime, Range, DeltaPhi, ResetMin, which serves as
// their index; a new input needs its place in both. The prefix "v" gives "v_cc_raisetime" for
// RaiseTime.
Coupling::Coupling(plugin::gui::UnitWidget& dialog, const std::string& prefix, QWidget* parent)
    : QGroupBox(parent), _dialog(dialog), _names{prefix + "_cc_raisetime", prefix + "_cc_range",
                                                 prefix + "_cc_delta_dphi", prefix + "_cc_reset_min"},
      _raiseTime(new LabeledSpinBox(this)), _minimum(unitInterval(this)), _maximum(unitInterval(this)),
      _resetAngle(new LabeledSpinBox(this)), _resetMinimum(unitInterval(this)),
      _gauge(new QProgressBar(this)) {
  _raiseTime->setRange(0, 10000);
  _raiseTime->setSingleStep(50);
  _raiseTime->setSuffix(" ms");
  // Every angle from 0 up that the block takes: above 180° the coupling never restarts, as with the
  // block's default of 286°, which the box must show as it is.
  _resetAngle->setRange(0, std::numeric_limits<int>::max());
  _resetAngle->setSingleStep(1);
  _resetAngle->setSuffix(QString::fromUtf8("\u00b0"));
  _resetAngle->setLabelText(QString::fromUtf8("\u03b4\u03c6"));
  _gauge->setRange(0, 100);
  _gauge->setValue(0);

  QVBoxLayout* layout = new QVBoxLayout(this);
  QHBoxLayout* gain = new QHBoxLayout;
  gain->addWidget(_raiseTime);
  gain->addWidget(_minimum);
  gain->addWidget(_maximum);
  gain->addStretch();
  layout->addLayout(gain);
  QGroupBox* reset = new QGroupBox(this);
  QHBoxLayout* resetLayout = new QHBoxLayout(reset);
  resetLayout->addWidget(_resetAngle);
  resetLayout->addWidget(_resetMinimum);
  layout->addWidget(reset);
  layout->addWidget(_gauge);
  layout->addStretch();

  // The boxes start with what the block holds now; later changes arrive through update.
  _raiseTime->setValue(_dialog.readInput(_names[RaiseTime].c_str()).toInt());
  double minimum = 0.0;
  double maximum = 1.0;
  readRange(_dialog.readInput(_names[Range].c_str()), minimum, maximum);
  _minimum->setValue(minimum);
  _maximum->setValue(maximum);
  _resetAngle->setValue(_dialog.readInput(_names[DeltaPhi].c_str()).toInt());
  _resetMinimum->setValue(finiteOr(_dialog.readInput(_names[ResetMin].c_str()).toFloat(), 0.0));

  // Connected after the boxes are filled: earlier, each setValue above that changed a box would
  // run its slot and write the value straight back to the block.
  connect(_raiseTime, qOverload<int>(&LabeledSpinBox::valueChanged), this,
          &Coupling::on_raiseTime_valueChanged);
  connect(_minimum, qOverload<double>(&LabeledDoubleSpinBox::valueChanged), this,
          &Coupling::on_minimum_valueChanged);
  connect(_maximum, qOverload<double>(&LabeledDoubleSpinBox::valueChanged), this,
          &Coupling::on_maximum_valueChanged);
  connect(_resetAngle, qOverload<int>(&LabeledSpinBox::valueChanged), this,
          &Coupling::on_resetAngle_valueChanged);
  connect(_resetMinimum, qOverload<double>(&LabeledDoubleSpinBox::valueChanged), this,
          &Coupling::on_resetMinimum_valueChanged);
}

// The reset angle is left out because its label is a symbol, set once in the constructor.
void Coupling::translate(const QString& title) {
  setTitle(title);
  _raiseTime->setLabelText(_dialog.trans("Rise time"));
  _minimum->setLabelText(_dialog.trans("Min"));
  _maximum->setLabelText(_dialog.trans("Max"));
  _resetMinimum->setLabelText(_dialog.trans("Min"));
}

// A box changes only if its history yields a value; otherwise it keeps what it shows. The blockers
// end with their scope, so the user's next edit is written again.
void Coupling::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  if (newestValue(bundle.getInputHistory(_names[RaiseTime].c_str()), &value)) {
    const QSignalBlocker blocker(_raiseTime);
    _raiseTime->setValue(value.toInt());
  }
  if (newestValue(bundle.getInputHistory(_names[Range].c_str()), &value)) {
    double minimum = 0.0;
    double maximum = 1.0;
    readRange(value, minimum, maximum);
    // Both boxes are blocked before either is set. With 0.2 and 0.4 shown and 0.6 and 0.9 coming
    // in, an unblocked minimum would push the maximum to 0.6 and write 0.6 to 0.6 before the new
    // maximum was in place.
    const QSignalBlocker minimumBlocker(_minimum);
    const QSignalBlocker maximumBlocker(_maximum);
    _minimum->setValue(minimum);
    _maximum->setValue(maximum);
  }
  if (newestValue(bundle.getInputHistory(_names[DeltaPhi].c_str()), &value)) {
    const QSignalBlocker blocker(_resetAngle);
    _resetAngle->setValue(value.toInt());
  }
  if (newestValue(bundle.getInputHistory(_names[ResetMin].c_str()), &value)) {
    const QSignalBlocker blocker(_resetMinimum);
    _resetMinimum->setValue(finiteOr(value.toFloat(), 0.0));
  }
}

void Coupling::setValue(int value) { _gauge->setValue(value); }

void Coupling::on_raiseTime_valueChanged(int value) {
  _dialog.writeInput(_names[RaiseTime].c_str(), Variant(value));
}

void Coupling::on_minimum_valueChanged(double value) {
  // The minimum pushes the maximum ahead of it: with 0.2 to 0.5 shown, raising the minimum to 0.7
  // gives 0.7 to 0.7. The blocker keeps the maximum's slot from writing the range a second time.
  if (_maximum->value() < value) {
    const QSignalBlocker blocker(_maximum);
    _maximum->setValue(value);
  }
  writeRange();
}

void Coupling::on_maximum_valueChanged(double value) {
  // The mirror case: lowering the maximum below the minimum pulls the minimum down with it.
  if (_minimum->value() > value) {
    const QSignalBlocker blocker(_minimum);
    _minimum->setValue(value);
  }
  writeRange();
}

void Coupling::on_resetAngle_valueChanged(int value) {
  _dialog.writeInput(_names[DeltaPhi].c_str(), Variant(value));
}

void Coupling::on_resetMinimum_valueChanged(double value) {
  _dialog.writeInput(_names[ResetMin].c_str(), Variant(value));
}

// Both ends go out together, since they are one vector on one input: minimum first, maximum
// second, the order readRange expects.
void Coupling::writeRange() {
  tyk::core::Vector<float> range;
  range << static_cast<float>(_minimum->value()) << static_cast<float>(_maximum->value());
  _dialog.writeInput(_names[Range].c_str(), Variant(range));
}

} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik
