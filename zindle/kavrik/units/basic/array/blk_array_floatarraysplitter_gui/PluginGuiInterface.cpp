/*
 * Gives the splitter block a dialog for choosing how many of its outputs are shown.
 */
#include "PortLists.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

BLOCK_GUI_PLUGIN("Float Array Splitter",
                 BLOCK_PORT_COUNT_DIALOG("Float Array Splitter", plugin::gui::VariableOutputDialog,
                                         kavrik::units::basic::array::dialog::elements))
