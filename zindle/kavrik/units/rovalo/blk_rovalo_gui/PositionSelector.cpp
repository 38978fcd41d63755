/*
 * Edits nine angle inputs with one spin box each. The position of a box in _axes is its axis
 * number, and deltaName() turns that number into the input name for loading, registering, updating
 * and writing alike. Edits from all boxes arrive in one slot, which finds the axis from the
 * sender.
 */
#include "PositionSelector.h"

#include <algorithm>

#include <QSignalBlocker>
#include <QString>
#include <QVBoxLayout>

#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "tyk/qt/gui/widgets/LabeledDoubleSpinBox.h"

namespace kavrik {
namespace units {
namespace rovalo {
namespace dialog {

using tyk::qt::gui::widgets::LabeledDoubleSpinBox;
typedef tyk::core::variant::Variant Variant;

namespace {

// Axis 3 gives "axis3_delta". The result owns the characters, so constData() may be used only
// while the array lives, as within a single call.
QByteArray deltaName(int axis) { return QString("axis%1_delta").arg(axis).toLatin1(); }

} // namespace

PositionSelector::PositionSelector(plugin::gui::UnitDelegate& delegate) : UnitDialog(delegate) {
  QVBoxLayout* layout = new QVBoxLayout(this);
  for (int i = 0; i < Axes; ++i) {
    LabeledDoubleSpinBox* box = new LabeledDoubleSpinBox(this);
    box->setObjectName(QString::fromLatin1(deltaName(i)));
    _axes.push_back(box);
    box->setRange(0, 90);
    // Set before the connect, so loading the stored value does not write it back.
    box->setValue(readInput(deltaName(i).constData()).toFloat());
    connect(box, qOverload<double>(&LabeledDoubleSpinBox::valueChanged), this,
            &PositionSelector::on_axes_delta_valueChanged);
    layout->addWidget(box);
  }
  // Registered so that values changed by others (connections, undo, a run) reach the spin boxes.
  for (int i = 0; i < Axes; ++i) {
    delegate.registerInput(deltaName(i).constData(), 1);
  }
}

PositionSelector::~PositionSelector() = default;

void PositionSelector::update(const plugin::gui::UnitHistoryBundle& bundle) {
  for (int i = 0; i < Axes; ++i) {
    Variant value;
    if (newestValue(bundle.getInputHistory(deltaName(i).constData()), &value)) {
      // Keeps a received value from being written back through the slot.
      const QSignalBlocker blocker(_axes[i]);
      _axes[i]->setValue(value.toFloat());
    }
  }
}

void PositionSelector::on_axes_delta_valueChanged(double value) {
  // The sender's position is the axis: the fourth box is at 3 and writes "axis3_delta". A call
  // that does not come from one of the boxes finds no match and writes nothing.
  const auto found = std::find(_axes.begin(), _axes.end(), sender());
  if (found == _axes.end()) {
    return;
  }
  writeInput(deltaName(static_cast<int>(found - _axes.begin())).constData(), Variant::fromDouble(value));
}

void PositionSelector::translate() {
  for (int i = 0; i < Axes; ++i) {
    // Labels count from 1 but input names from 0, so "axis0_delta" appears as axis 1.
    _axes[i]->setLabelText(trans("Delta axis") + ' ' + QString::number(i + 1) + ' ' + trans("[deg]"));
  }
}

} // namespace dialog
} // namespace rovalo
} // namespace units
} // namespace kavrik
