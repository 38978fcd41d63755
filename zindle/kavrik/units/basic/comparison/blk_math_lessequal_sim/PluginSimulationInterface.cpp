/*
 * Offers LessOrEqual to the plugin interface as its single block type.
 */
#include "LessOrEqual.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::comparison::LessOrEqual;

BLOCK_PLUGIN("Basic Less Equal", BLOCK_TYPE("TYK GmbH Basic Less Equal", LessOrEqual))
