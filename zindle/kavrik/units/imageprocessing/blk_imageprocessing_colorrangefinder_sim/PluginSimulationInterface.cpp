/*
 * Offers the colour range block to the program as a simulation plugin.
 */
#include "ColorRangeFinder.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::imageprocessing::ColorRangeFinder;

BLOCK_PLUGIN("Imageprocessing", BLOCK_TYPE("TYK GmbH ColorRangeFinder", ColorRangeFinder))
