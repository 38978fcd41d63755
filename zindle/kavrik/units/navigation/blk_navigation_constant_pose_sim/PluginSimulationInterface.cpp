/*
 * Registers the unit Constant as the "Constant Pose" block's simulation type.
 */
#include "Constant.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::navigation::Constant;

BLOCK_PLUGIN("Constant Pose", BLOCK_TYPE("TYK GmbH Constant Pose", Constant))
