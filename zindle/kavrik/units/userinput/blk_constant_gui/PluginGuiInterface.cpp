/*
 * Registers ConstantSchematic as the schematic for "Constant" in the GUI plugin.
 */
#include "ConstantSchematic.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::userinput::dialog::ConstantSchematic;

BLOCK_GUI_PLUGIN("Constant", BLOCK_SCHEMATIC("Constant", ConstantSchematic))
