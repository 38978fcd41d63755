/*
 * Registers the scale block's dialog as the plugin's one GUI entry.
 */
#include "Scale.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::basic::filter::dialog::Scale;

BLOCK_GUI_PLUGIN("Rovalo Scale", BLOCK_DIALOG("Rovalo Scale", Scale))
