/*
 * Offers the colour space dialog to the program as a GUI plugin.
 */
#include "Conversion.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::imageprocessing::dialog::Conversion;

BLOCK_GUI_PLUGIN("Imageprocessing", BLOCK_DIALOG("Colorspace Conversion", Conversion))
