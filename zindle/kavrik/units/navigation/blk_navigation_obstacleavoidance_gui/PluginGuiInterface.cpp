/*
 * Registers the obstacle Dialog as the "Obstacle Avoidance" block's dialog.
 */
#include "Dialog.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::navigation::dialog::obstacle::Dialog;

BLOCK_GUI_PLUGIN("Obstacle Avoidance", BLOCK_DIALOG("Obstacle Avoidance", Dialog))
