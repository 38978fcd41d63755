#ifndef PLUGIN_GUI_VARIABLEINPUTDIALOG_H
#define PLUGIN_GUI_VARIABLEINPUTDIALOG_H

#include "plugin/gui/VariableInputOutputDialog.h"

namespace plugin {
namespace gui {

/// The dialog of a block with optional inputs only.
class VariableInputDialog : public VariableInputOutputDialog {
  Q_OBJECT
public:
  VariableInputDialog(UnitDelegate& delegate, const QStringList& inputNames, int minInputs);
  ~VariableInputDialog() override;
};

} // namespace gui
} // namespace plugin

#endif
