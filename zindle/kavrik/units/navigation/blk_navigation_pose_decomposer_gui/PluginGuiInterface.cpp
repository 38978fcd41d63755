/*
 * Registers the Decomposer dialog as the GUI of the "Pose Decomposer" block.
 */
#include "Decomposer.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::navigation::dialog::pose::Decomposer;

BLOCK_GUI_PLUGIN("Pose Decomposer", BLOCK_DIALOG("Pose Decomposer", Decomposer))
