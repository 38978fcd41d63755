/*
 * Plugs the MarkerPosition unit into the simulation plugin as block type.
 */
#include "MarkerPosition.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::imageprocessing::marker::MarkerPosition;

BLOCK_PLUGIN("Imageprocessing", BLOCK_TYPE("TYK GmbH Marker Position", MarkerPosition))
