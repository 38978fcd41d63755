/*
 * Registers the MarkerDetection dialog for the "Marker Detection" block under "Imageprocessing".
 */
#include "MarkerDetection.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::imageprocessing::marker::dialog::MarkerDetection;

BLOCK_GUI_PLUGIN("Imageprocessing", BLOCK_DIALOG("Marker Detection", MarkerDetection))
