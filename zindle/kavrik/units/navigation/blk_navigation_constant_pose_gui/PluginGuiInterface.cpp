/*
 * Registers the edit field Constant as the "Constant Pose" block's schematic.
 */
#include "Constant.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::navigation::dialog::Constant;

BLOCK_GUI_PLUGIN("Constant Pose", BLOCK_SCHEMATIC("Constant Pose", Constant))
