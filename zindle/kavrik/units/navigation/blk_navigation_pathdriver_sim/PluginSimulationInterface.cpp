/*
 * Registers the PathDriver unit as the "Path Driver" simulation block.
 */
#include "PathDriver.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::navigation::PathDriver;

BLOCK_PLUGIN("Path Driver", BLOCK_TYPE("TYK GmbH Path Driver", PathDriver))
