/*
 * Ties the ImageWriter dialog class to the name "Image Writer".
 */
#include "ImageWriter.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::dataexchange::dialog::ImageWriter;

BLOCK_GUI_PLUGIN("Image Writer", BLOCK_DIALOG("Image Writer", ImageWriter))
