/*
 * Registers the mean filter as the simulation plugin's one block type.
 */
#include "Mean.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::filter::Mean;

BLOCK_PLUGIN("Mean Filter", BLOCK_TYPE("TYK GmbH Mean Filter", Mean))
