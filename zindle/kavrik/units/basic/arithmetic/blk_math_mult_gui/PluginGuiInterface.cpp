/*
 * Registers the dialog that sets how many factor ports the multiplication block shows.
 */
#include "PortLists.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

BLOCK_GUI_PLUGIN("Basic Multiplication",
                 BLOCK_PORT_COUNT_DIALOG("Basic Multiplication", plugin::gui::VariableInputDialog,
                                         kavrik::units::basic::arithmetic::multiplication::dialog::factors))
