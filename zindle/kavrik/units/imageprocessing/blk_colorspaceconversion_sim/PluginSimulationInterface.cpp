/*
 * Offers the colour space conversion block to the program as a simulation plugin.
 */
#include "Conversion.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::imageprocessing::Conversion;

BLOCK_PLUGIN("Imageprocessing", BLOCK_TYPE("TYK GmbH Colorspace Conversion", Conversion))
