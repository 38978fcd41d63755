/*
 * Offers Inequality to the plugin interface as its single block type.
 */
#include "Inequality.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::comparison::Inequality;

BLOCK_PLUGIN("Basic Inequality", BLOCK_TYPE("TYK GmbH Basic Inequality", Inequality))
