/*
 * Declares one plugin that carries two block types, the left and the right shift, so both are
 * offered together.
 */
#include "BitwiseShiftLeft.h"
#include "BitwiseShiftRight.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::bitwise::BitwiseShiftLeft;
using kavrik::units::basic::bitwise::BitwiseShiftRight;

BLOCK_PLUGIN("Bitwise Shift", BLOCK_TYPE("TYK GmbH Bitwise Shift Left", BitwiseShiftLeft),
             BLOCK_TYPE("TYK GmbH Bitwise Shift Right", BitwiseShiftRight))
