/*
 * Offers Equality to the plugin interface as its single block type.
 */
#include "Equality.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::comparison::Equality;

BLOCK_PLUGIN("Basic Equality", BLOCK_TYPE("TYK GmbH Basic Equality", Equality))
