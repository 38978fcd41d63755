/*
 * Registers the dialog as the GUI of the device OpcUaServer.
 */
#include "DeviceGuiPluginInterface.h"
#include "Dialog.h"

DEVICE_GUI_PLUGIN("OpcUaServer", "OPC UA Server", opcuaservergui::Dialog)
