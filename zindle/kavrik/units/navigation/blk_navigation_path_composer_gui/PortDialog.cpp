/*
 * Sets up the generic input dialog for the Path Composer's ports.
 */
#include "PortDialog.h"

#include "plugin/gui/VariableInputDialog.h"

namespace kavrik {
namespace units {
namespace navigation {
namespace dialog {
namespace pathcomposer {

QStringList portNames() {
  QStringList names;
  // The names must match Composer::inputs, which lists the same p0 to p19.
  for (int i = 0; i < 20; ++i) {
    names << QString("p%1").arg(i);
  }
  return names;
}

plugin::gui::UnitWidget* createDialog(plugin::gui::UnitDelegate& delegate) {
  return new plugin::gui::VariableInputDialog(delegate, portNames(), 2);
}

} // namespace pathcomposer
} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik
