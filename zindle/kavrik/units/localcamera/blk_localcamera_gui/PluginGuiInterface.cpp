/*
 * Registers the camera dialog for the local camera block type.
 */
#include "CameraDialog.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

BLOCK_GUI_PLUGIN("Local Camera", BLOCK_DIALOG("Local Camera", localcamerablock::Camera))
