/*
 * Builds the simulation plug-in that provides the image reader block.
 */
#include "ImageReader.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::dataexchange::ImageReader;

BLOCK_PLUGIN("Image Reader", BLOCK_TYPE("TYK GmbH Image Reader", ImageReader))
