/*
 * Puts the simulation class ImageInfo behind the block type "TYK GmbH ImageInfo".
 */
#include "ImageInfo.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::imageprocessing::ImageInfo;

BLOCK_PLUGIN("Imageprocessing", BLOCK_TYPE("TYK GmbH ImageInfo", ImageInfo))
