/*
 * Registers the dialog that edits the block named "Cobotta Start".
 */
#include "CobottaStart.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::cobotta::dialog::CobottaStart;

BLOCK_GUI_PLUGIN("Cobotta", BLOCK_DIALOG("Cobotta Start", CobottaStart))
