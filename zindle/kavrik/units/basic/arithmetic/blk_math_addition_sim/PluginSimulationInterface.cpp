/*
 * Exposes the Addition unit to the simulation as one block type.
 */
#include "Addition.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::arithmetic::Addition;

BLOCK_PLUGIN("Basic Addition", BLOCK_TYPE("TYK GmbH Basic Addition", Addition))
