/*
 * Registers the unit Avoid as the "Obstacle Avoidance" block's simulation type.
 */
#include "Avoid.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::navigation::Avoid;

BLOCK_PLUGIN("Obstacle Avoidance", BLOCK_TYPE("TYK GmbH Obstacle Avoidance", Avoid))
