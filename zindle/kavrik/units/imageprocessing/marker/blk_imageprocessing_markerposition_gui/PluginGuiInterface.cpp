/*
 * Plugs the MarkerPosition dialog into the GUI plugin as "Marker Position".
 */
#include "MarkerPosition.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::imageprocessing::marker::dialog::MarkerPosition;

BLOCK_GUI_PLUGIN("Imageprocessing", BLOCK_DIALOG("Marker Position", MarkerPosition))
