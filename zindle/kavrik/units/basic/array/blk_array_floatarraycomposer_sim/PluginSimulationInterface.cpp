/*
 * Registers Composer as the simulation side of its block type.
 */
#include "Composer.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::array::Composer;

BLOCK_PLUGIN("Float Array Composer", BLOCK_TYPE("TYK GmbH Float Array Composer", Composer))
