/*
 * Makes the TypeCast unit available to the simulation as a block type.
 */
#include "TypeCast.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::typecast::TypeCast;

BLOCK_PLUGIN("Type Cast", BLOCK_TYPE("TYK GmbH Type Cast", TypeCast))
