/*
 * Declares the GUI plugin and enters the ARB dialog in it.
 */
#include "ARB.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::basic::generator::dialog::ARB;

BLOCK_GUI_PLUGIN("ARB Generator", BLOCK_DIALOG("ARB generator", ARB))
