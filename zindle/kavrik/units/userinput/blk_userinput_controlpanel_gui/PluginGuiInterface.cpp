/*
 * Registers the control panel widget as the dialog of block "ControlPanel".
 */
#include "ControlPanel.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::userinput::dialog::ControlPanel;

BLOCK_GUI_PLUGIN("ControlPanel", BLOCK_DIALOG("ControlPanel", ControlPanel))
