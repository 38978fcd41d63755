/*
 * Registers CobottaDialog as the dialog of the device type Cobotta.
 */
#include "CobottaDialog.h"
#include "DeviceGuiPluginInterface.h"

DEVICE_GUI_PLUGIN("Cobotta", "Cobotta", cobottagui::CobottaDialog)
