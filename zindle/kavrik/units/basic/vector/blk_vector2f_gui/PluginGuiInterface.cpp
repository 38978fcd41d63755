/*
 * Pairs each Vector2f block with a port-count dialog and the port list it works on. Addition takes
 * the stock VariableInputDialog, while subtraction brings its own class for the caption.
 */
#include "SubtractionDialog.h"
#include "PortLists.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

BLOCK_GUI_PLUGIN("Vector2f Basic Operations",
                 BLOCK_PORT_COUNT_DIALOG("Vector2f Addition", plugin::gui::VariableInputDialog,
                                         kavrik::units::basic::vector::dialog::summands),
                 BLOCK_PORT_COUNT_DIALOG("Vector2f Subtraction",
                                         kavrik::units::basic::vector::dialog::SubtractionDialog,
                                         kavrik::units::basic::vector::dialog::subtrahends))
