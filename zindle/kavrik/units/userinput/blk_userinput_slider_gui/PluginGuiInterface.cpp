/*
 * Registers the slider block's two widgets: its dialog and the slider in its symbol.
 */
#include "Dialog.h"
#include "Schematic.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::userinput::dialog::Dialog;
using kavrik::units::userinput::dialog::Schematic;

BLOCK_GUI_PLUGIN("Slider", BLOCK_DIALOG("Slider", Dialog), BLOCK_SCHEMATIC("Slider", Schematic))
