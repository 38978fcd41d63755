/*
 * Shows the counter's output "out" on an LCD that fills the block's area without margins. The
 * constructor registers the output, and update() displays its newest value as an integer.
 */
#include "Schematic.h"

#include <QHBoxLayout>
#include <QLCDNumber>
#include <QMouseEvent>

#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {
namespace dialog {

Schematic::Schematic(plugin::gui::UnitDelegate& delegate) : UnitWidget(delegate), _lcd(new QLCDNumber(this)) {
  _lcd->setObjectName("out");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_lcd);
  delegate.registerOutput("out", 1);
}

Schematic::~Schematic() = default;

void Schematic::update(const plugin::gui::UnitHistoryBundle& bundle) {
  tyk::core::variant::Variant value;
  if (newestValue(bundle.getOutputHistory("out"), &value)) {
    // Without a new value the LCD keeps the last count.
    _lcd->display(value.toInt());
  }
}

// An ignored mouse event is passed on by Qt to the parent widget.
void Schematic::mousePressEvent(QMouseEvent* event) { event->ignore(); }

} // namespace dialog
} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
