/*
 * Offers Less to the plugin interface as its single block type.
 */
#include "Less.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::comparison::Less;

BLOCK_PLUGIN("Basic Less", BLOCK_TYPE("TYK GmbH Basic Less", Less))
