/*
 * Registers the dialog for the "Calibration" block under "Imageprocessing".
 */
#include "Calibration.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::imageprocessing::marker::dialog::Calibration;

BLOCK_GUI_PLUGIN("Imageprocessing", BLOCK_DIALOG("Calibration", Calibration))
