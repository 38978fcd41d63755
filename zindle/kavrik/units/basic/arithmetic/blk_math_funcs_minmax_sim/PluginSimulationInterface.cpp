/*
 * Exposes the Minimum and Maximum units to the simulation as two block types of a single plugin.
 */
#include "Minimum.h"
#include "Maximum.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::arithmetic::Maximum;
using kavrik::units::basic::arithmetic::Minimum;

BLOCK_PLUGIN("Basic Minimum Maximum", BLOCK_TYPE("TYK GmbH Basic Minimum", Minimum),
             BLOCK_TYPE("TYK GmbH Basic Maximum", Maximum))
