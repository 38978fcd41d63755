/*
 * Lets the user choose how many optional ports of a block are shown, with one spin box per side. A
 * Ports record gathers what differs between inputs and outputs, so the same routines serve both. A
 * user's change goes from the spin box through its slot to writeVisible(), which sets the property
 * on the ports; a refresh goes the other way through readVisible(). The ports' properties hold the
 * state, and the spin box only mirrors it. The spin boxes must exist before names are taken.
 */
#include "plugin/gui/VariableInputOutputDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include "plugin/gui/UnitDelegate.h"

namespace plugin {
namespace gui {

namespace {

const char VISIBLE[] = "visible";

} // namespace

VariableInputOutputDialog::VariableInputOutputDialog(UnitDelegate& delegate, const QStringList& inputNames,
                                                     int minInputs, const QStringList& outputNames,
                                                     int minOutputs)
    : UnitDialog(delegate),
      _kind((inputNames.isEmpty() ? 0 : INPUTS) | (outputNames.isEmpty() ? 0 : OUTPUTS)) {
  // Must come before the names: takeNames() refuses them while the side's spin box is still null.
  init();
  setInputNames(inputNames, minInputs, delegate);
  setOutputNames(outputNames, minOutputs, delegate);
}

VariableInputOutputDialog::~VariableInputOutputDialog() = default;

void VariableInputOutputDialog::init() {
  auto* layout = new QGridLayout(this);
  int row = 0;
  // The dialog is the parent of both widgets, so Qt deletes them with it. The row advances only
  // when one is added, so a lone output side lands in row 0.
  const auto addRow = [&](QLabel*& label, QSpinBox*& count) {
    label = new QLabel(this);
    count = new QSpinBox(this);
    // One undo step per chosen count, not one per typed digit.
    count->setKeyboardTracking(false);
    layout->addWidget(label, row, 0);
    layout->addWidget(count, row++, 1);
  };
  if (_kind & INPUTS) {
    addRow(_inputsLabel, _numInputs);
  }
  if (_kind & OUTPUTS) {
    addRow(_outputsLabel, _numOutputs);
  }
}

// The initialisers follow the field order of Ports. The record copies the spin box pointer, so it
// is built afresh for each use and not kept from before init().
VariableInputOutputDialog::Ports VariableInputOutputDialog::inputs() {
  return {&_inputNames,
          _numInputs,
          &UnitInterface::getInputProperty,
          &UnitInterface::setInputProperty,
          &Delegate::registerInput,
          &VariableInputOutputDialog::on_numInputs_valueChanged};
}

VariableInputOutputDialog::Ports VariableInputOutputDialog::outputs() {
  return {&_outputNames,
          _numOutputs,
          &UnitInterface::getOutputProperty,
          &UnitInterface::setOutputProperty,
          &Delegate::registerOutput,
          &VariableInputOutputDialog::on_numOutputs_valueChanged};
}

void VariableInputOutputDialog::setInputNames(const QStringList& names, int minimum, UnitDelegate& delegate) {
  takeNames(inputs(), names, minimum, delegate, "input");
}

void VariableInputOutputDialog::setOutputNames(const QStringList& names, int minimum,
                                               UnitDelegate& delegate) {
  takeNames(outputs(), names, minimum, delegate, "output");
}

void VariableInputOutputDialog::takeNames(const Ports& ports, const QStringList& names, int minimum,
                                          UnitDelegate& delegate, const char* what) {
  if (names.isEmpty()) {
    return;
  }
  // Three names with a minimum of 2 give the range 2 to 3; a minimum of 3 would leave nothing to
  // choose and is refused.
  if (!ports.count || minimum >= names.size()) {
    qWarning("Variable port dialog: %d %s names with a minimum of %d refused", int(names.size()), what,
             minimum);
    return;
  }
  ports.count->setRange(minimum, names.size());
  *ports.names = names;
  for (const QString& name : names) {
    (delegate.*ports.registerName)(name.toUtf8().constData(), 1);
  }
  // Reading before connecting means that, on the first call, neither the new range nor the initial
  // count is written back to the ports.
  readVisible(ports);
  connect(ports.count, qOverload<int>(&QSpinBox::valueChanged), this, ports.changed, Qt::UniqueConnection);
}

// The bundle is not needed, because visibility is a port property and not a recorded value.
void VariableInputOutputDialog::update(const UnitHistoryBundle&) {
  updateNumInputs();
  updateNumOutputs();
}

void VariableInputOutputDialog::translate() {
  if (_inputsLabel) {
    // The library's own catalogue: the same words in every block that uses this dialog.
    _inputsLabel->setText(tr("Number of inputs:"));
  }
  if (_outputsLabel) {
    _outputsLabel->setText(tr("Number of outputs:"));
  }
}

void VariableInputOutputDialog::on_numInputs_valueChanged(int count) {
  writeVisible(inputs(), count, QT_TR_NOOP("Change number of inputs"));
}

void VariableInputOutputDialog::on_numOutputs_valueChanged(int count) {
  writeVisible(outputs(), count, QT_TR_NOOP("Change number of outputs"));
}

void VariableInputOutputDialog::writeVisible(const Ports& ports, int count, const char* description) {
  // QT_TR_NOOP only marks the text for extraction in the slots; the translation is looked up here.
  // With four names and a count of 2, the ports get true, true, false, false.
  beginTransaction(tr(description));
  for (int i = 0; i < ports.names->size(); ++i) {
    (this->*ports.setProperty)(ports.names->at(i).toUtf8().constData(), VISIBLE, Variant(i < count));
  }
  endTransaction();
}

void VariableInputOutputDialog::updateNumInputs() { readVisible(inputs()); }

void VariableInputOutputDialog::updateNumOutputs() { readVisible(outputs()); }

void VariableInputOutputDialog::readVisible(const Ports& ports) {
  if (!ports.count) {
    return;
  }
  // Counting stops at the first hidden port: visible, hidden, visible gives 1.
  int shown = 0;
  // An empty value (a property the host does not know) counts as hidden.
  while (shown < ports.names->size() &&
         (this->*ports.getProperty)(ports.names->at(shown).toUtf8().constData(), VISIBLE).toBool()) {
    ++shown;
  }
  // Without the blocker, a refresh that changes the count would run the slot and write the
  // properties back as a user's edit.
  const QSignalBlocker blocker(ports.count);
  ports.count->setValue(shown);
}

} // namespace gui
} // namespace plugin
