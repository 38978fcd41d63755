#ifndef KAVRIK_DEVICES_ROVALO_GUI_PLUGINGUIINTERFACE_H
#define KAVRIK_DEVICES_ROVALO_GUI_PLUGINGUIINTERFACE_H

#include "plugin/gui/Interface.h"

namespace rovalogui {

/// The interface object of dev_rovalo_gui: for "TYK GmbH Rovalo" the device dialog (kind
/// "dialog") and the main window's connection control (kind "toolbar"), each new and without
/// parent; a probe answers the probe marker and makes nothing; anything else gives null.
class PluginGuiInterface : public plugin::gui::Interface {
public:
  PluginGuiInterface();
  ~PluginGuiInterface() override;

  plugin::gui::DeviceWidget* loadDeviceWidget(const char* typeId, const char* kind,
                                              plugin::gui::DeviceDelegate& delegate,
                                              bool probeOnly) const override;
};

} // namespace rovalogui

#endif
