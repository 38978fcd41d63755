/*
 * Registers the Constant unit with the simulation plugin under its type name.
 */
#include "Constant.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::userinput::Constant;

BLOCK_PLUGIN("Constant", BLOCK_TYPE("TYK GmbH Constant", Constant))
