/*
 * Registers the ValueWriter unit as the simulation block named "TYK GmbH Value Writer".
 */
#include "ValueWriter.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::dataexchange::ValueWriter;

BLOCK_PLUGIN("Value Writer", BLOCK_TYPE("TYK GmbH Value Writer", ValueWriter))
