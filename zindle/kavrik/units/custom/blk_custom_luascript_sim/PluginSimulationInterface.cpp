/*
 * Registers the simulation class Lua for the block "Lua Script".
 */
#include "Lua.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::custom::Lua;

BLOCK_PLUGIN("Lua Script", BLOCK_TYPE("TYK GmbH Lua Script", Lua))
