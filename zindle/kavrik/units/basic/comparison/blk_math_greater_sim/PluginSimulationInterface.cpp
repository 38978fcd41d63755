/*
 * Offers Greater to the plugin interface as its single block type.
 */
#include "Greater.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::comparison::Greater;

BLOCK_PLUGIN("Basic Greater", BLOCK_TYPE("TYK GmbH Basic Greater", Greater))
