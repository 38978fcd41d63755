#ifndef PLUGIN_GUI_VARIABLEOUTPUTDIALOG_H
#define PLUGIN_GUI_VARIABLEOUTPUTDIALOG_H

#include "plugin/gui/VariableInputOutputDialog.h"

namespace plugin {
namespace gui {

/// The dialog of a block with optional outputs only.
class VariableOutputDialog : public VariableInputOutputDialog {
  Q_OBJECT
public:
  VariableOutputDialog(UnitDelegate& delegate, const QStringList& outputNames, int minOutputs);
  ~VariableOutputDialog() override;
};

} // namespace gui
} // namespace plugin

#endif
