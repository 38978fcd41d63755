/*
 * Offers BitwiseAnd to the plugin interface as its single block type.
 */
#include "BitwiseAnd.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::bitwise::BitwiseAnd;

BLOCK_PLUGIN("Bitwise And", BLOCK_TYPE("TYK GmbH Bitwise And", BitwiseAnd))
