/*
 * Hands dxclient::Dialog to the device GUI plugin macro under the device's name.
 */
#include "DeviceGuiPluginInterface.h"
#include "Dialog.h"

DEVICE_GUI_PLUGIN("Data Exchange Client", "Data Exchange Client", dxclient::Dialog)
