/*
 * Exposes the Division unit to the simulation as one block type.
 */
#include "Division.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::arithmetic::Division;

BLOCK_PLUGIN("Basic Division", BLOCK_TYPE("TYK GmbH Basic Division", Division))
