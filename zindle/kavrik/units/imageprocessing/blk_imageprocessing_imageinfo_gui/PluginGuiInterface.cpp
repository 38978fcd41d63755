/*
 * Ties the dialog class ImageInfo to the block name "ImageInfo".
 */
#include "ImageInfo.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::imageprocessing::dialog::ImageInfo;

BLOCK_GUI_PLUGIN("Imageprocessing", BLOCK_DIALOG("ImageInfo", ImageInfo))
