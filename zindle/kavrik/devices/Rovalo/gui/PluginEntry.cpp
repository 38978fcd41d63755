/*
 * Makes `rovalogui::PluginGuiInterface` the GUI interface this plugin is entered with.
 */
#include "PluginGuiInterface.h"
#include "plugin/plugin/Entry.h"

PLUGIN_DEFINE_ENTRY(pluginGuiInterface, ::plugin::gui::Interface, rovalogui::PluginGuiInterface)
