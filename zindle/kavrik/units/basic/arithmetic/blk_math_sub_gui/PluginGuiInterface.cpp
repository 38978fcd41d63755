/*
 * Registers the subtraction block's own dialog class, which differs in its caption, together with
 * the list of subtrahend ports.
 */
#include "Dialog.h"
#include "PortLists.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

BLOCK_GUI_PLUGIN("Basic Subtraction",
                 BLOCK_PORT_COUNT_DIALOG("Basic Subtraction",
                                         kavrik::units::basic::arithmetic::subtraction::dialog::Dialog,
                                         kavrik::units::basic::arithmetic::subtraction::dialog::subtrahends))
