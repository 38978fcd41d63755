/*
 * Registers Dialog as the dialog of the "Python Script" block.
 */
#include "Dialog.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::custom::pythonscript::Dialog;

BLOCK_GUI_PLUGIN("Python Script", BLOCK_DIALOG("Python Script", Dialog))
