/*
 * Declares the simulation plugin that provides the Random block.
 */
#include "Random.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::generator::Random;

BLOCK_PLUGIN("Random Generator", BLOCK_TYPE("TYK GmbH Random Generator", Random))
