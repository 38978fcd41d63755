/*
 * Registers the dialog class as the GUI side of "Local Camera".
 */
#include "DeviceGuiPluginInterface.h"
#include "Dialog.h"

DEVICE_GUI_PLUGIN("Local Camera", "Local Camera", localcameradialog::Dialog)
