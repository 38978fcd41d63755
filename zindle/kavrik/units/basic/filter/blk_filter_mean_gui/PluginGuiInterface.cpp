/*
 * Registers the mean filter's dialog as the plugin's one GUI entry.
 */
#include "Mean.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::basic::filter::dialog::Mean;

BLOCK_GUI_PLUGIN("Mean Filter", BLOCK_DIALOG("Mean Filter", Mean))
