/*
 * Registers Access as the simulation side of its block type.
 */
#include "Access.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::array::Access;

BLOCK_PLUGIN("Float Array Index Access", BLOCK_TYPE("TYK GmbH Float Array Index Access", Access))
