/*
 * Registers Splitter as the simulation side of its block type.
 */
#include "Splitter.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::array::Splitter;

BLOCK_PLUGIN("Float Array Splitter", BLOCK_TYPE("TYK GmbH Float Array Splitter", Splitter))
