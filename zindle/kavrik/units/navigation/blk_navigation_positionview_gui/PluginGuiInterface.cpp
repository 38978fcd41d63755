/*
 * Registers the Position View's dialog under the block's name.
 */
#include "PositionView.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::navigation::dialog::PositionView;

BLOCK_GUI_PLUGIN("Position View", BLOCK_DIALOG("Position View", PositionView))
