/*
 * Exposes the AbsoluteValue unit to the simulation as one block type.
 */
#include "AbsoluteValue.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::arithmetic::AbsoluteValue;

BLOCK_PLUGIN("Basic Absolute Value", BLOCK_TYPE("TYK GmbH Basic Absolute Value", AbsoluteValue))
