/*
 * Registers the scale block as the simulation plugin's one block type.
 */
#include "Scale.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::filter::Scale;

BLOCK_PLUGIN("Rovalo Scale", BLOCK_TYPE("TYK GmbH Rovalo Scale", Scale))
