/*
 * Exposes the Modulo unit to the simulation as one block type.
 */
#include "Modulo.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::arithmetic::Modulo;

BLOCK_PLUGIN("Basic Modulo", BLOCK_TYPE("TYK GmbH Basic Modulo", Modulo))
