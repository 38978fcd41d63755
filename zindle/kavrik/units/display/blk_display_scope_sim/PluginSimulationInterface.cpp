/*
 * Offers the sampling Scope to the engine through the block plugin interface.
 */
#include "Scope.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::display::Scope;

BLOCK_PLUGIN("Oscilloscope", BLOCK_TYPE("TYK GmbH Oscilloscope", Scope))
