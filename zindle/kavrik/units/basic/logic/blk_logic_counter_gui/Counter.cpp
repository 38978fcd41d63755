/*
 * Shows the two edge options as check boxes and keeps them in step with the block's inputs in both
 * directions. update() brings new input values from the history into the boxes, and a click goes
 * through the stateChanged slots to writeInput(). Values set by code must not reach those slots,
 * or they would be written back as if the user had clicked.
 */
#include "Counter.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {
namespace dialog {

typedef tyk::core::variant::Variant Variant;

namespace {

// Leaves the box as it is when newestValue() returns false.
void showValue(QCheckBox* box, const plugin::gui::VariableHistoryBuffer* history) {
  Variant value;
  if (newestValue(history, &value)) {
    // Keeps setChecked() from emitting stateChanged, which would write the displayed value back to
    // the input.
    const QSignalBlocker blocker(box);
    box->setChecked(value.toBool());
  }
}

} // namespace

Counter::Counter(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _rising(new QCheckBox(this)), _falling(new QCheckBox(this)) {
  _rising->setObjectName("countOnRisingEdge");
  _falling->setObjectName("countOnFallingEdge");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(_rising);
  layout->addWidget(_falling);
  // Set before the connections below, so loading the current values writes nothing.
  _rising->setChecked(readInput("countOnRisingEdge").toBool());
  _falling->setChecked(readInput("countOnFallingEdge").toBool());
  delegate.registerInput("countOnRisingEdge", 1);
  delegate.registerInput("countOnFallingEdge", 1);
  // The object and slot names also fit the pattern of QMetaObject::connectSlotsByName(); calling
  // that here as well would run each slot twice per change.
  connect(_rising, &QCheckBox::stateChanged, this, &Counter::on_countOnRisingEdge_stateChanged);
  connect(_falling, &QCheckBox::stateChanged, this, &Counter::on_countOnFallingEdge_stateChanged);
  translate();
}

Counter::~Counter() = default;

void Counter::update(const plugin::gui::UnitHistoryBundle& bundle) {
  showValue(_rising, bundle.getInputHistory("countOnRisingEdge"));
  showValue(_falling, bundle.getInputHistory("countOnFallingEdge"));
}

void Counter::translate() {
  _rising->setText(trans("Count on rising edge"));
  _falling->setText(trans("Count on falling edge"));
}

void Counter::on_countOnRisingEdge_stateChanged(int state) {
  writeInput("countOnRisingEdge", Variant(state == Qt::Checked));
}

void Counter::on_countOnFallingEdge_stateChanged(int state) {
  writeInput("countOnFallingEdge", Variant(state == Qt::Checked));
}

} // namespace dialog
} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
