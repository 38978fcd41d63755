/*
 * Registers the Path Decomposer's dialog: the plugin entry holds createDialog as a function
 * pointer.
 */
#include "PortDialog.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

BLOCK_GUI_PLUGIN("Path Decomposer", ::kavrik::units::BlockWidgetType{
                                        "Path Decomposer", ::plugin::plugin::KIND_DIALOG,
                                        &::kavrik::units::navigation::dialog::pathdecomposer::createDialog})
