/*
 * Ties the ValueWriter dialog class to the name "Value Writer".
 */
#include "ValueWriter.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::dataexchange::dialog::ValueWriter;

BLOCK_GUI_PLUGIN("Value Writer", BLOCK_DIALOG("Value Writer", ValueWriter))
