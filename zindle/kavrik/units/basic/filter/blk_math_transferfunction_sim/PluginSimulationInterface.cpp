/*
 * Registers the transfer function as the simulation plugin's one block type.
 */
#include "Transferfunction.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::filter::Transferfunction;

BLOCK_PLUGIN("Transfer function", BLOCK_TYPE("TYK GmbH Transferfunction", Transferfunction))
