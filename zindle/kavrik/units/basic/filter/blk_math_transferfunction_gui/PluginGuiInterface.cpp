/*
 * Registers the curve dialog under the type name "Transferfunction", written as one word.
 */
#include "Transferfunction.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::basic::filter::dialog::Transferfunction;

BLOCK_GUI_PLUGIN("Transfer function", BLOCK_DIALOG("Transferfunction", Transferfunction))
