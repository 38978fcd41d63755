/*
 * Exports the GUI plug-in entry that serves the UDP dialog.
 */
#include "DeviceGuiPluginInterface.h"
#include "Dialog.h"

DEVICE_GUI_PLUGIN("Data Exchange UDP", "Data Exchange UDP", dxudp::Dialog)
