/*
 * Puts the class Filter behind the simulation block type "TYK GmbH ImageFilter".
 */
#include "Filter.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::imageprocessing::Filter;

BLOCK_PLUGIN("Imageprocessing", BLOCK_TYPE("TYK GmbH ImageFilter", Filter))
