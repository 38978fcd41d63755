/*
 * Registers the MarkerDetection unit as a block type under "Imageprocessing".
 */
#include "MarkerDetection.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::imageprocessing::marker::MarkerDetection;

BLOCK_PLUGIN("Imageprocessing", BLOCK_TYPE("TYK GmbH Marker Detection", MarkerDetection))
