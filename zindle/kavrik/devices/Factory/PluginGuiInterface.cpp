/*
 * Registers FactoryDialog as the dialog of the device plug-in "Factory".
 */
#include "DeviceGuiPluginInterface.h"
#include "FactoryDialog.h"

DEVICE_GUI_PLUGIN("Factory", "Factory", factorygui::FactoryDialog)
