/*
 * Exports the joystick dialog through the device GUI plug-in macro.
 */
#include "DeviceGuiPluginInterface.h"
#include "Dialog.h"

DEVICE_GUI_PLUGIN("Joystick", "Joystick", joystickdialog::Dialog)
