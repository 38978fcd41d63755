/*
 * Exposes the Multiplication unit to the simulation as one block type.
 */
#include "Multiplication.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::arithmetic::Multiplication;

BLOCK_PLUGIN("Basic Multiplication", BLOCK_TYPE("TYK GmbH Basic Multiplication", Multiplication))
