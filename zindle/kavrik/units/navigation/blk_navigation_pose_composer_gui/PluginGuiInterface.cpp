/*
 * Registers the Composer dialog as the GUI of the "Pose Composer" block.
 */
#include "Composer.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::navigation::dialog::pose::Composer;

BLOCK_GUI_PLUGIN("Pose Composer", BLOCK_DIALOG("Pose Composer", Composer))
