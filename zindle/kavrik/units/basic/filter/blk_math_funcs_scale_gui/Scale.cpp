/*
 * Lets the user pick a formula and edit its parameters, and keeps the widgets in step with the
 * block's inputs. A user's edit goes from the widget's signal through a slot to writeInput; a
 * value from the block comes in through update and is set with the widget's signals blocked, so it
 * is not written again. The position of an entry in the formula list is the number held in "func",
 * so the list, the selector and the cached parameter counts have to keep one order.
 */
#include "Scale.h"

#include <cmath>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"

namespace kavrik {
namespace units {
namespace basic {
namespace filter {
namespace dialog {

typedef tyk::core::variant::Variant Variant;
using tyk::qt::gui::widgets::LabeledDoubleSpinBox;

namespace {

// One index ties together a box, its object name, the input it edits and the translation key of
// its label.
const char* const kParameterNames[4] = {"a", "b", "c", "d"};

} // namespace

// The order is fixed by the simulation block, whose switch uses the same numbers: inserting an
// entry in the middle would give stored "func" values another meaning. The count runs from "a" on,
// so 3 stands for a, b and c.
const std::vector<Scale::Formula>& Scale::formulas() {
  static const std::vector<Formula> list = {
      {"y=x", 0},
      {"y=a", 1},
      {"y=a*x+b", 2},
      {"y=a/(x+b)+c", 3},
      {"y=a*(x+b)^c+d", 4},
      {"y=a*ln(x+b)+c", 3},
      {"y=1/(1+e^(-4b(x-a)))", 2},
      {"y=a*sin(b*x+c)+d", 4},
      {"y=a*cos(b*x+c)+d", 4},
      {"y=a*sin(Pi/180*(b*x+c))+d", 4},
      {"y=a*cos(Pi/180*(b*x+c))+d", 4},
  };
  return list;
}

Scale::Scale(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _label(new QLabel(this)), _selector(new QComboBox(this)) {
  _selector->setObjectName("selector");
  for (int i = 0; i < 4; ++i) {
    _parameters[i] = new LabeledDoubleSpinBox(this);
    _parameters[i]->setObjectName(kParameterNames[i]);
  }
  // Has to run before showFormula, which checks the index against the number of counts and would
  // take every index as unknown while that list is empty.
  for (const Formula& formula : formulas()) {
    _selector->addItem(QString::fromLatin1(formula.text));
    _parameterCounts.push_back(formula.parameters);
  }
  showFormula(readInput("func").toInt());
  for (int i = 0; i < 4; ++i) {
    // Decimals and range come before the value, so that the value is rounded and clamped by these
    // settings and not by the box's earlier ones.
    _parameters[i]->setDecimals(4);
    _parameters[i]->setRange(-1e37, 1e37);
    _parameters[i]->setValue(readInput(kParameterNames[i]).toFloat());
  }

  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(_label);
  row->addWidget(_selector);
  layout->addLayout(row);
  for (LabeledDoubleSpinBox* box : _parameters) {
    layout->addWidget(box);
  }

  delegate.registerInput("func", 1);
  for (const char* name : kParameterNames) {
    delegate.registerInput(name, 1);
  }
  // Connected only after the widgets are filled: adding the first item already makes the combo box
  // select it, and the slot would then write 0 to "func".
  connect(_selector, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &Scale::on_selector_currentIndexChanged);
  connect(_parameters[0], qOverload<double>(&LabeledDoubleSpinBox::valueChanged), this,
          &Scale::on_a_valueChanged);
  connect(_parameters[1], qOverload<double>(&LabeledDoubleSpinBox::valueChanged), this,
          &Scale::on_b_valueChanged);
  connect(_parameters[2], qOverload<double>(&LabeledDoubleSpinBox::valueChanged), this,
          &Scale::on_c_valueChanged);
  connect(_parameters[3], qOverload<double>(&LabeledDoubleSpinBox::valueChanged), this,
          &Scale::on_d_valueChanged);
  translate();
}

Scale::~Scale() = default;

// Shows a formula without writing it. An index outside the list, such as 11, leaves the selector
// without a selection. As the blocked signal cannot reach the slot, the boxes are enabled or
// disabled by a direct call.
void Scale::showFormula(int index) {
  const bool known = index >= 0 && index < static_cast<int>(_parameterCounts.size());
  const QSignalBlocker blocker(_selector);
  _selector->setCurrentIndex(known ? index : -1);
  updateParamInputs(index);
}

// Takes the newest entry of each input's history; an input without one leaves its widget as it is.
void Scale::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  if (newestValue(bundle.getInputHistory("func"), &value)) {
    showFormula(value.toInt());
  }
  for (int i = 0; i < 4; ++i) {
    if (newestValue(bundle.getInputHistory(kParameterNames[i]), &value)) {
      // A box already showing the value (as rounded to its four decimals) is left alone: the
      // editor hands each keystroke's write straight back, and setting the box again would
      // reformat the text being typed ("2" became "2.0000", so "2.5" could not be typed).
      const double shown = std::round(value.toDouble() * 1e4) / 1e4;
      // For example, 0.12344 from the block is rounded to 0.1234, and a box showing 0.1234 is not
      // touched.
      if (_parameters[i]->value() != shown) {
        // Without the blocker the box would write its rounded value back over the block's more
        // exact one.
        const QSignalBlocker blocker(_parameters[i]);
        _parameters[i]->setValue(value.toDouble());
      }
    }
  }
}

void Scale::translate() {
  _label->setText(trans("Function") + ":");
  for (int i = 0; i < 4; ++i) {
    _parameters[i]->setLabelText(trans(kParameterNames[i]));
  }
}

void Scale::on_selector_currentIndexChanged(int index) {
  writeInput("func", Variant(index));
  updateParamInputs(index);
}

// The value is written as a double; the simulation block narrows it to float when it reads the
// parameter.
void Scale::on_a_valueChanged(double value) { writeInput("a", Variant(value)); }
void Scale::on_b_valueChanged(double value) { writeInput("b", Variant(value)); }
void Scale::on_c_valueChanged(double value) { writeInput("c", Variant(value)); }
void Scale::on_d_valueChanged(double value) { writeInput("d", Variant(value)); }

// With a count of 2, boxes 0 and 1 are enabled and 2 and 3 disabled. A disabled box keeps its
// value and its input, so both are there again when a formula that uses them is chosen.
void Scale::updateParamInputs(int index) {
  const bool known = index >= 0 && index < static_cast<int>(_parameterCounts.size());
  const int used = known ? _parameterCounts[index] : 4;
  for (int i = 0; i < 4; ++i) {
    _parameters[i]->setEnabled(i < used);
  }
}

} // namespace dialog
} // namespace filter
} // namespace basic
} // namespace units
} // namespace kavrik
