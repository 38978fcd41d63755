/*
 * Ties the simulation class ImageWriter to its block type name.
 */
#include "ImageWriter.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::dataexchange::ImageWriter;

BLOCK_PLUGIN("Image Writer", BLOCK_TYPE("TYK GmbH Image Writer", ImageWriter))
