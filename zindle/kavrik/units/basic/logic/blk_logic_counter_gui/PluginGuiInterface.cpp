/*
 * Registers one dialog class and one schematic class for both counters, since counting up or down
 * makes no difference to either.
 */
#include "Counter.h"
#include "Schematic.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using kavrik::units::basic::logic::dialog::Counter;
using kavrik::units::basic::logic::dialog::Schematic;

BLOCK_GUI_PLUGIN("Counter", BLOCK_DIALOG("Counter Up", Counter), BLOCK_DIALOG("Counter Down", Counter),
                 BLOCK_SCHEMATIC("Counter Up", Schematic), BLOCK_SCHEMATIC("Counter Down", Schematic))
