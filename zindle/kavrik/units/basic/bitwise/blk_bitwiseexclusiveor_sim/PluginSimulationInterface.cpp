/*
 * Offers BitwiseExclusiveOr to the plugin interface as its single block type.
 */
#include "BitwiseExclusiveOr.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::bitwise::BitwiseExclusiveOr;

BLOCK_PLUGIN("Bitwise Exclusive Or", BLOCK_TYPE("TYK GmbH Bitwise Exclusive Or", BitwiseExclusiveOr))
