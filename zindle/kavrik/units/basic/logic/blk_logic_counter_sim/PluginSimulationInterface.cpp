/*
 * Registers both counting directions as block types of one plugin; they differ only in doCount().
 */
#include "CounterUp.h"
#include "CounterDown.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::logic::CounterDown;
using kavrik::units::basic::logic::CounterUp;

BLOCK_PLUGIN("Counter", BLOCK_TYPE("TYK GmbH Counter Up", CounterUp),
             BLOCK_TYPE("TYK GmbH Counter Down", CounterDown))
