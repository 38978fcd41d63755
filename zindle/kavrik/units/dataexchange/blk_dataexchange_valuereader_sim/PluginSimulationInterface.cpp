/*
 * Ties the simulation class ValueReader to its block type name.
 */
#include "ValueReader.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::dataexchange::ValueReader;

BLOCK_PLUGIN("Value Reader", BLOCK_TYPE("TYK GmbH Value Reader", ValueReader))
