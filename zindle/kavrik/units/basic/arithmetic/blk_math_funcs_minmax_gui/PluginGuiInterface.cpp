/*
 * Registers one port count dialog each for the minimum and maximum blocks; both share one port
 * list, so changing it affects both.
 */
#include "PortLists.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

BLOCK_GUI_PLUGIN("Basic Minimum Maximum",
                 BLOCK_PORT_COUNT_DIALOG("Basic Minimum", plugin::gui::VariableInputDialog,
                                         kavrik::units::basic::arithmetic::minmax::dialog::operands),
                 BLOCK_PORT_COUNT_DIALOG("Basic Maximum", plugin::gui::VariableInputDialog,
                                         kavrik::units::basic::arithmetic::minmax::dialog::operands))
