/*
 * Ties the ValueReader dialog class to the name "Value Reader".
 */
#include "ValueReader.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::dataexchange::dialog::ValueReader;

BLOCK_GUI_PLUGIN("Value Reader", BLOCK_DIALOG("Value Reader", ValueReader))
