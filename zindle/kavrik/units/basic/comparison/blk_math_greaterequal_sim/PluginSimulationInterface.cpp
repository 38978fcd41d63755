/*
 * Offers GreaterOrEqual to the plugin interface as its single block type.
 */
#include "GreaterOrEqual.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::comparison::GreaterOrEqual;

BLOCK_PLUGIN("Basic Greater Equal", BLOCK_TYPE("TYK GmbH Basic Greater Equal", GreaterOrEqual))
