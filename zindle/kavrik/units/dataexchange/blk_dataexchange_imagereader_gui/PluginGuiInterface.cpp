/*
 * Builds the plug-in through which the image reader's dialog is offered.
 */
#include "ImageReader.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::dataexchange::dialog::ImageReader;

BLOCK_GUI_PLUGIN("Image Reader", BLOCK_DIALOG("Image Reader", ImageReader))
