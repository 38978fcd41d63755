/*
 * Feeds a generated list of output names to the generic output dialog.
 */
#include "PortDialog.h"

#include "plugin/gui/VariableOutputDialog.h"

namespace kavrik {
namespace units {
namespace navigation {
namespace dialog {
namespace pathdecomposer {

QStringList portNames() {
  QStringList names;
  // Bound and spelling must match Decomposer::outputs on the simulation side, which runs from "p0"
  // to "p19".
  for (int i = 0; i < 20; ++i) {
    names << QString("p%1").arg(i);
  }
  return names;
}

plugin::gui::UnitWidget* createDialog(plugin::gui::UnitDelegate& delegate) {
  return new plugin::gui::VariableOutputDialog(delegate, portNames(), 1);
}

} // namespace pathdecomposer
} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik
