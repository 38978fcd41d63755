/*
 * Registers the up counter and the down counter as two block types of one simulation plugin.
 */
#include "CounterUp.h"
#include "CounterDown.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::counter::CounterDown;
using kavrik::units::basic::counter::CounterUp;

BLOCK_PLUGIN("Counter", BLOCK_TYPE("TYK GmbH Counter Up", CounterUp),
             BLOCK_TYPE("TYK GmbH Counter Down", CounterDown))
