/*
 * Registers the "Path Composer" dialog through the function createDialog, which builds a generic
 * dialog.
 */
#include "PortDialog.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

BLOCK_GUI_PLUGIN("Path Composer", ::kavrik::units::BlockWidgetType{
                                      "Path Composer", ::plugin::plugin::KIND_DIALOG,
                                      &::kavrik::units::navigation::dialog::pathcomposer::createDialog})
