/*
 * Embeds a value editor in the schematic symbol and keeps it in step with the input "value". An
 * edit travels from the editor's signal through on_valueChanged() to writeInput(); a reported
 * history value travels the other way through update(), with the editor's signals blocked.
 */
#include "ConstantSchematic.h"

#include <QHBoxLayout>
#include <QSignalBlocker>

#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "plugin/gui/widgets/ValueEdit.h"

namespace kavrik {
namespace units {
namespace userinput {
namespace dialog {

typedef tyk::core::variant::Variant Variant;

ConstantSchematic::ConstantSchematic(plugin::gui::UnitDelegate& delegate)
    : UnitSchematic(delegate), _edit(nullptr) {
  // The editor starts with the current value and type. Passing this as parent leaves its deletion
  // to Qt.
  _edit = new plugin::gui::widgets::ValueEdit(readInput("value"), typeName(), true, false, this);
  connect(_edit, &plugin::gui::widgets::ValueEdit::valueChanged, this, &ConstantSchematic::on_valueChanged);
  delegate.registerInput("value", 1);
  QHBoxLayout* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_edit);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setMinimumWidth(20);
}

QString ConstantSchematic::typeName() const {
  return QString::fromStdString(getInputProperty("value", "type").toString());
}

void ConstantSchematic::on_valueChanged(tyk::core::Variant value) { writeInput("value", value); }

void ConstantSchematic::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  newestValue(bundle.getInputHistory("value"), &value);
  // The editor reports a page switch as an edit; showing a value must never write it back.
  const QSignalBlocker blocker(_edit);
  // The type is read afresh at each update, so a changed "type" property reaches the editor along
  // with the value.
  _edit->update(value, typeName(), true);
}

void ConstantSchematic::translate() { _edit->translate(); }

// The symbol asks for the editor's own size, as the layout adds no margins.
QSize ConstantSchematic::sizeHint() const { return _edit->sizeHint(); }

} // namespace dialog
} // namespace userinput
} // namespace units
} // namespace kavrik
