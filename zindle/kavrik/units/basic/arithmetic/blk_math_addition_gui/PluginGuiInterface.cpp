/*
 * Registers the dialog that sets how many summand ports the addition block shows.
 */
#include "PortLists.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

BLOCK_GUI_PLUGIN("Basic Addition",
                 BLOCK_PORT_COUNT_DIALOG("Basic Addition", plugin::gui::VariableInputDialog,
                                         kavrik::units::basic::arithmetic::addition::dialog::summands))
