/*
 * Registers the PositionDriver dialog as the GUI of the "Position Driver" block.
 */
#include "PositionDriver.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::navigation::dialog::PositionDriver;

BLOCK_GUI_PLUGIN("Position Driver", BLOCK_DIALOG("Position Driver", PositionDriver))
