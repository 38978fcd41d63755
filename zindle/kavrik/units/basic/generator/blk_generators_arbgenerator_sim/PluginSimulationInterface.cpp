/*
 * Declares the simulation plugin with ARB as its block type.
 */
#include "ARB.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::generator::ARB;

BLOCK_PLUGIN("ARB Generator", BLOCK_TYPE("TYK GmbH ARB generator", ARB))
