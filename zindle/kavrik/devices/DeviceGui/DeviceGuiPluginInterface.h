#ifndef KAVRIK_DEVICES_DEVICEGUI_DEVICEGUIPLUGININTERFACE_H
#define KAVRIK_DEVICES_DEVICEGUI_DEVICEGUIPLUGININTERFACE_H

#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/DeviceWidget.h"
#include "plugin/gui/Interface.h"
#include "plugin/plugin/Creation.h"
#include "plugin/plugin/Entry.h"

namespace kavrik {
namespace devices {

/// The interface object of a device GUI library: the system's plug-in information under the
/// library's name, and the dialog (kind "dialog") of exactly one device type, made without a
/// parent on the delegate. A probe answers the probe marker and makes nothing; every other type
/// id or kind, and every unit widget, gives null.
template <class Dialog> class DeviceGuiPluginInterface : public plugin::gui::Interface {
public:
  DeviceGuiPluginInterface(const char* name, const char* typeName)
      : Interface(plugin::plugin::systemPluginInfo(name)), _typeName(typeName) {}

  plugin::gui::DeviceWidget* loadDeviceWidget(const char* typeId, const char* kind,
                                              plugin::gui::DeviceDelegate& delegate,
                                              bool probeOnly) const override {
    return plugin::plugin::createServed<plugin::gui::DeviceWidget>(
        typeId, _typeName, kind, plugin::plugin::KIND_DIALOG, probeOnly, [&] { return new Dialog(delegate); });
  }

private:
  const char* _typeName;
};

} // namespace devices
} // namespace kavrik

/// Defines the library's PluginGuiInterface and its exported entry "pluginGuiInterface". Once per
/// device GUI library, in its PluginGuiInterface.cpp:
///
///   DEVICE_GUI_PLUGIN("Data Exchange Client", "Data Exchange Client", dxclient::Dialog)
///
/// with the plug-in name, the device type id without "TYK GmbH " and the dialog class.
#define DEVICE_GUI_PLUGIN(name, typeName, Dialog)                                                            \
  namespace {                                                                                                \
  class PluginGuiInterface : public ::kavrik::devices::DeviceGuiPluginInterface<Dialog> {                    \
  public:                                                                                                    \
    PluginGuiInterface() : DeviceGuiPluginInterface(name, typeName) {}                                       \
  };                                                                                                         \
  }                                                                                                          \
  PLUGIN_DEFINE_ENTRY(pluginGuiInterface, ::plugin::gui::Interface, PluginGuiInterface)

#endif
