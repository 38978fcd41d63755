/*
 * Exposes the Subtraction unit to the simulation as one block type.
 */
#include "Subtraction.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::arithmetic::Subtraction;

BLOCK_PLUGIN("Basic Subtraction", BLOCK_TYPE("TYK GmbH Basic Subtraction", Subtraction))
