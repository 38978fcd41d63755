/*
 * Offers the Scope dialog to the editor through the GUI plugin interface.
 */
#include "Scope.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::display::dialog::Scope;

BLOCK_GUI_PLUGIN("Oscilloscope", BLOCK_DIALOG("Oscilloscope", Scope))
