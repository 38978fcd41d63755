/*
 * Gives the multiplexer a dialog for its number of inputs and the demultiplexer one for its number
 * of outputs, each with its own port list.
 */
#include "PortLists.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

BLOCK_GUI_PLUGIN("Mux/Demux",
                 BLOCK_PORT_COUNT_DIALOG("Multiplexer", plugin::gui::VariableInputDialog,
                                         kavrik::units::basic::muxdemux::dialog::multiplexed),
                 BLOCK_PORT_COUNT_DIALOG("Demultiplexer", plugin::gui::VariableOutputDialog,
                                         kavrik::units::basic::muxdemux::dialog::demultiplexed))
