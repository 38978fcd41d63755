/*
 * Ties the dialog class SegmentExtractor to the block name "Segment Extractor".
 */
#include "SegmentExtractor.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::imageprocessing::dialog::SegmentExtractor;

BLOCK_GUI_PLUGIN("Segment Extractor", BLOCK_DIALOG("Segment Extractor", SegmentExtractor))
