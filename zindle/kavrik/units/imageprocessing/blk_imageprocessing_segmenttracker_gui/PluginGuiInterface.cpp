/*
 * Ties the dialog class SegmentTracker to the block name "SegmentTracker".
 */
#include "SegmentTracker.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::imageprocessing::dialog::SegmentTracker;

BLOCK_GUI_PLUGIN("Imageprocessing", BLOCK_DIALOG("SegmentTracker", SegmentTracker))
