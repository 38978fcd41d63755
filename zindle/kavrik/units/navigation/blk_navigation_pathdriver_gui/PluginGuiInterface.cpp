/*
 * Registers the PathDriver dialog as the GUI of the "Path Driver" block.
 */
#include "PathDriver.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::navigation::dialog::PathDriver;

BLOCK_GUI_PLUGIN("Path Driver", BLOCK_DIALOG("Path Driver", PathDriver))
