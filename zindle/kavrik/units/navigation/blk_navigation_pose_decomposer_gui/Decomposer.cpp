/*
 * Shows a selector for the angle's unit, loads it from the block input and writes each change
 * back.
 */
#include "Decomposer.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace kavrik {
namespace units {
namespace navigation {
namespace dialog {
namespace pose {

typedef tyk::core::variant::Variant Variant;

Decomposer::Decomposer(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _label(new QLabel(this)), _phiUnitCb(new QComboBox(this)) {
  _phiUnitCb->setObjectName("phiUnitCb");
  // The empty entries make indices 0 and 1 selectable; translate() names them.
  _phiUnitCb->addItems({QString(), QString()});
  QHBoxLayout* row = new QHBoxLayout(this);
  row->addWidget(_label);
  row->addWidget(_phiUnitCb);
  row->addStretch();
  // Selected before the signal is connected, so loading the value does not write it back.
  _phiUnitCb->setCurrentIndex(readInput("orientation_radians").toBool() ? 1 : 0);
  connect(_phiUnitCb, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &Decomposer::on_phiUnitCb_currentIndexChanged);
  translate();
}

void Decomposer::update(const plugin::gui::UnitHistoryBundle&) {}

// Index 1 stands for radians, as in the constructor.
void Decomposer::on_phiUnitCb_currentIndexChanged(int index) {
  writeInput("orientation_radians", Variant(index == 1));
}

void Decomposer::translate() {
  _label->setText(trans("Orientation in"));
  _phiUnitCb->setItemText(0, trans("degrees"));
  _phiUnitCb->setItemText(1, trans("radians"));
}

} // namespace pose
} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik
