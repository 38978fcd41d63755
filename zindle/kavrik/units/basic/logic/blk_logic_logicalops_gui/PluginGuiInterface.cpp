/*
 * Gives the six gates with a variable number of inputs a dialog for choosing how many are shown,
 * all from the one port list `gates`. XOR, NOT and RS have no entry, as they read a fixed set of
 * inputs.
 */
#include "PortLists.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

// The choice concerns the display: the simulation gates work with a fixed count of eight inputs,
// however many are shown.
BLOCK_GUI_PLUGIN("LogicalOps",
                 BLOCK_PORT_COUNT_DIALOG("Logic AND", plugin::gui::VariableInputDialog,
                                         kavrik::units::basic::logicalops::dialog::gates),
                 BLOCK_PORT_COUNT_DIALOG("Logic AND FL", plugin::gui::VariableInputDialog,
                                         kavrik::units::basic::logicalops::dialog::gates),
                 BLOCK_PORT_COUNT_DIALOG("Logic NAND", plugin::gui::VariableInputDialog,
                                         kavrik::units::basic::logicalops::dialog::gates),
                 BLOCK_PORT_COUNT_DIALOG("Logic NAND FL", plugin::gui::VariableInputDialog,
                                         kavrik::units::basic::logicalops::dialog::gates),
                 BLOCK_PORT_COUNT_DIALOG("Logic OR", plugin::gui::VariableInputDialog,
                                         kavrik::units::basic::logicalops::dialog::gates),
                 BLOCK_PORT_COUNT_DIALOG("Logic NOR", plugin::gui::VariableInputDialog,
                                         kavrik::units::basic::logicalops::dialog::gates))
