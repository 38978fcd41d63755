/*
 * Ties the dialog class Segmenter to the block name "Segmenter".
 */
#include "Segmenter.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::imageprocessing::dialog::Segmenter;

BLOCK_GUI_PLUGIN("Segmenter", BLOCK_DIALOG("Segmenter", Segmenter))
