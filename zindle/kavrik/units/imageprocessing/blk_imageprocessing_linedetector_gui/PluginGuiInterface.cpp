/*
 * Ties the dialog class LineDetector to the block name "Line Detector".
 */
#include "LineDetector.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::imageprocessing::dialog::LineDetector;

BLOCK_GUI_PLUGIN("Line Detector", BLOCK_DIALOG("Line Detector", LineDetector))
