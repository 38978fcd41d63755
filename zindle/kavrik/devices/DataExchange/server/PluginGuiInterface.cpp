/*
 * Registers the server's dialog as the GUI plug-in of its device.
 */
#include "AddItemDialog.h"
#include "DeviceGuiPluginInterface.h"
#include "Dialog.h"

DEVICE_GUI_PLUGIN("Data Exchange Server", "Data Exchange Server", dxserver::Dialog)
