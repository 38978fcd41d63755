/*
 * Offers the image filter dialog to the program as a GUI plugin.
 */
#include "Filter.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::imageprocessing::dialog::Filter;

BLOCK_GUI_PLUGIN("Imageprocessing", BLOCK_DIALOG("ImageFilter", Filter))
