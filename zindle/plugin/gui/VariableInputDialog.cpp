/*
 * Passes the input names and their minimum to the base dialog with an empty output list, so only
 * the input row is built.
 */
#include "plugin/gui/VariableInputDialog.h"

namespace plugin {
namespace gui {

VariableInputDialog::VariableInputDialog(UnitDelegate& delegate, const QStringList& inputNames, int minInputs)
    : VariableInputOutputDialog(delegate, inputNames, minInputs, QStringList(), 0) {}

VariableInputDialog::~VariableInputDialog() = default;

} // namespace gui
} // namespace plugin
