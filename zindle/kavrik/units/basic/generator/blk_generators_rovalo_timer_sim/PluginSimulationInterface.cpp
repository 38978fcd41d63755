/*
 * Declares the simulation plugin that provides the Timer block.
 */
#include "Timer.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::generator::Timer;

BLOCK_PLUGIN("Rovalo Timer", BLOCK_TYPE("TYK GmbH Rovalo Timer", Timer))
