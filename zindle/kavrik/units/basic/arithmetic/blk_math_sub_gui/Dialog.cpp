#include "Dialog.h"

#include "kavrik/units/basic/dialogsupport/PortCountDialogs.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {
namespace subtraction {
namespace dialog {

Dialog::Dialog(plugin::gui::UnitDelegate& delegate, const QStringList& inputNames, int minInputs)
    : VariableInputDialog(delegate, inputNames, minInputs) {}

void Dialog::translate() { setSubtrahendsCaption(*this); }

} // namespace dialog
} // namespace subtraction
} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik
