/*
 * Offers BitwiseOr to the plugin interface as its single block type.
 */
#include "BitwiseOr.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::bitwise::BitwiseOr;

BLOCK_PLUGIN("Bitwise Or", BLOCK_TYPE("TYK GmbH Bitwise Or", BitwiseOr))
