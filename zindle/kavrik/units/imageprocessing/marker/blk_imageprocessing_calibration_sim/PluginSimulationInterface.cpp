/*
 * Registers the calibration block for the simulation under "Imageprocessing".
 */
#include "Calibration.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::imageprocessing::marker::Calibration;

BLOCK_PLUGIN("Imageprocessing", BLOCK_TYPE("TYK GmbH Calibration", Calibration))
