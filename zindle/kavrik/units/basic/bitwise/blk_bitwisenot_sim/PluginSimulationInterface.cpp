/*
 * Offers BitwiseNot to the plugin interface as its single block type.
 */
#include "BitwiseNot.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::bitwise::BitwiseNot;

BLOCK_PLUGIN("Bitwise Not", BLOCK_TYPE("TYK GmbH Bitwise Not", BitwiseNot))
