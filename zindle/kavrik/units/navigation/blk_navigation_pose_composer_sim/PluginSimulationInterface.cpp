/*
 * Registers the Composer unit as the "Pose Composer" simulation block.
 */
#include "Composer.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::navigation::pose::Composer;

BLOCK_PLUGIN("Pose Composer", BLOCK_TYPE("TYK GmbH Pose Composer", Composer))
