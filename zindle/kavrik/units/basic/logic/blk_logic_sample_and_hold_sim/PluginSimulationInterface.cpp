/*
 * Registers the sample-and-hold unit as the plugin's one block type.
 */
#include "SH.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::logic::SH;

BLOCK_PLUGIN("Sample And Hold Element", BLOCK_TYPE("TYK GmbH Sample And Hold Element", SH))
