/*
 * Registers the Position Driver's simulation unit under its block and type name.
 */
#include "PositionDriver.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::navigation::PositionDriver;

BLOCK_PLUGIN("Position Driver", BLOCK_TYPE("TYK GmbH Position Driver", PositionDriver))
