/*
 * Ties the dialog class ROI to the block name "ROI".
 */
#include "ROI.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::imageprocessing::dialog::ROI;

BLOCK_GUI_PLUGIN("ROI", BLOCK_DIALOG("ROI", ROI))
