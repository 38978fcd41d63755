#include "Mean.h"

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
using tyk::qt::gui::widgets::LabeledSpinBox;

Mean::Mean(plugin::gui::UnitDelegate& delegate) : UnitDialog(delegate), _n(new LabeledSpinBox(this)) {
  _n->setObjectName("n");
  _n->setRange(1, 1000);
  _n->setSingleStep(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(_n);
  layout->addStretch(0);
  // A stored depth outside the range is shown clamped and kept until the user changes it.
  _n->setValue(readInput("n").toInt());
  delegate.registerInput("n", 1);
  connect(_n, qOverload<int>(&LabeledSpinBox::valueChanged), this, &Mean::on_n_valueChanged);
  translate();
}

Mean::~Mean() = default;

void Mean::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  if (newestValue(bundle.getInputHistory("n"), &value)) {
    const QSignalBlocker blocker(_n);
    _n->setValue(value.toInt());
  }
}

void Mean::translate() { _n->setLabelText(trans("Depth")); }

void Mean::on_n_valueChanged(int value) { writeInput("n", Variant(value)); }

} // namespace dialog
} // namespace filter
} // namespace basic
} // namespace units
} // namespace kavrik
