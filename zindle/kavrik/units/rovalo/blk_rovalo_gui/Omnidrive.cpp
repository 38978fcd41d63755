/*
 * Ties a combo box to the integer input "type" through the data stored with each item, not through
 * its position. Stored values reach the box by way of updateTypeBox(), which blocks signals, while
 * a selection by the user goes through the slot to writeInput().
 */
#include "Omnidrive.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"

namespace kavrik {
namespace units {
namespace rovalo {
namespace dialog {

typedef tyk::core::variant::Variant Variant;

Omnidrive::Omnidrive(plugin::gui::UnitDelegate& delegate) : UnitDialog(delegate), _typeBox(new QComboBox(this)) {
  _typeBox->setObjectName("typeBox");
  QHBoxLayout* layout = new QHBoxLayout(this);
  layout->addWidget(_typeBox);
  _typeBox->addItem("Rovalo 2", 2);
  _typeBox->addItem("Rovalo 3", 3);
  _typeBox->addItem("Rovalo 4", 4);
  updateTypeBox(readInput("type").toInt());
  delegate.registerInput("type", 1);
  connect(_typeBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &Omnidrive::on_typeBox_currentIndexChanged);
}

Omnidrive::~Omnidrive() = default;

void Omnidrive::updateTypeBox(int type) {
  // Without the blocker, showing an unknown type would write the fallback's 4 over the stored
  // value.
  const QSignalBlocker blocker(_typeBox);
  // Index 2 is the fallback when no item matches: type 3 moves on to index 1, while 0 or 7 stays
  // here.
  _typeBox->setCurrentIndex(2);
  for (int i = 0; i < _typeBox->count(); ++i) {
    if (_typeBox->itemData(i).toInt() == type) {
      _typeBox->setCurrentIndex(i);
      break;
    }
  }
}

void Omnidrive::on_typeBox_currentIndexChanged(int index) {
  // Qt reports -1 when no item is selected, and there is no type to write then.
  if (index < 0) {
    return;
  }
  writeInput("type", Variant::fromInt(_typeBox->itemData(index).toInt()));
}

void Omnidrive::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  if (newestValue(bundle.getInputHistory("type"), &value)) {
    updateTypeBox(value.toInt());
  }
}

void Omnidrive::translate() {}

} // namespace dialog
} // namespace rovalo
} // namespace units
} // namespace kavrik
