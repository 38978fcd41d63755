/*
 * Registers the dialog class as the GUI plugin for Norvik Zumio.
 */
#include "DeviceGuiPluginInterface.h"
#include "Dialog.h"

DEVICE_GUI_PLUGIN("Zumio", "Norvik Zumio", zumiodialog::Dialog)
