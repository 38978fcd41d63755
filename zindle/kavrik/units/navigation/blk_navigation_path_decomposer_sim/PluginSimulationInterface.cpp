/*
 * Registers Decomposer under its block type name through the plugin macros.
 */
#include "Decomposer.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::navigation::path::Decomposer;

BLOCK_PLUGIN("Path Decomposer", BLOCK_TYPE("TYK GmbH Path Decomposer", Decomposer))
