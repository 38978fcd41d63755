/*
 * Offers the colour range dialog to the program as a GUI plugin.
 */
#include "ColorRangeFinder.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::imageprocessing::dialog::ColorRangeFinder;

BLOCK_GUI_PLUGIN("Imageprocessing", BLOCK_DIALOG("ColorRangeFinder", ColorRangeFinder))
