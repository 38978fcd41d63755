/*
 * Offers BitwiseTest to the plugin interface as its single block type.
 */
#include "BitwiseTest.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::bitwise::BitwiseTest;

BLOCK_PLUGIN("Bitwise Test", BLOCK_TYPE("TYK GmbH Bitwise Test", BitwiseTest))
