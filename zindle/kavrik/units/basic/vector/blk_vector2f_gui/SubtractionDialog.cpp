/*
 * Leaves the counting of inputs to VariableInputDialog and replaces only the caption.
 */
#include "SubtractionDialog.h"

#include "kavrik/units/basic/dialogsupport/PortCountDialogs.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {
namespace dialog {

SubtractionDialog::SubtractionDialog(plugin::gui::UnitDelegate& delegate, const QStringList& inputNames,
                                     int minInputs)
    : VariableInputDialog(delegate, inputNames, minInputs) {}

// The base translate() is not called, so the caption comes from setSubtrahendsCaption alone.
void SubtractionDialog::translate() { setSubtrahendsCaption(*this); }

} // namespace dialog
} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik
