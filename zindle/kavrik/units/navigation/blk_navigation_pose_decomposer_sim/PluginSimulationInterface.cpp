/*
 * Registers the Decomposer unit as the "Pose Decomposer" simulation block.
 */
#include "Decomposer.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::navigation::pose::Decomposer;

BLOCK_PLUGIN("Pose Decomposer", BLOCK_TYPE("TYK GmbH Pose Decomposer", Decomposer))
