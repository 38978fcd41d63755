/*
 * Registers Decomposer as the simulation side of its block type.
 */
#include "Decomposer.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::array::Decomposer;

BLOCK_PLUGIN("Float Array Decomposer", BLOCK_TYPE("TYK GmbH Float Array Decomposer", Decomposer))
