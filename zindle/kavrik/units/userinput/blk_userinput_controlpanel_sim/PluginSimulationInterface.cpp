/*
 * Registers the control panel's run-time unit under its block type name.
 */
#include "ControlPanel.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::userinput::ControlPanel;

BLOCK_PLUGIN("ControlPanel", BLOCK_TYPE("TYK GmbH ControlPanel", ControlPanel))
