/*
 * Passes the output names and their minimum to the base dialog with an empty input list, so only
 * the output row is built.
 */
#include "plugin/gui/VariableOutputDialog.h"

namespace plugin {
namespace gui {

VariableOutputDialog::VariableOutputDialog(UnitDelegate& delegate, const QStringList& outputNames,
                                           int minOutputs)
    : VariableInputOutputDialog(delegate, QStringList(), 0, outputNames, minOutputs) {}

VariableOutputDialog::~VariableOutputDialog() = default;

} // namespace gui
} // namespace plugin
