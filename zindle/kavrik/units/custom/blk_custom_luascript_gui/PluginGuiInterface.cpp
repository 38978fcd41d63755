/*
 * Registers the Lua dialog class for the block "Lua Script".
 */
#include "Lua.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::custom::luascript::Lua;

BLOCK_GUI_PLUGIN("Lua Script", BLOCK_DIALOG("Lua Script", Lua))
