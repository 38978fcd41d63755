#ifndef PLUGIN_GUI_INTERFACE_H
#define PLUGIN_GUI_INTERFACE_H

#include "plugin/plugin/Interface.h"

namespace plugin {
namespace gui {

class DeviceDelegate;
class DeviceWidget;
class UnitDelegate;
class UnitWidget;

/// The interface object of a GUI plug-in library, reached through "pluginGuiInterface". A
/// library overrides the creation operations it serves, for the kinds "dialog", "schematic" and
/// "toolbar": no match gives null, a probe the probe marker (compare it with null only), otherwise
/// a new widget that belongs to the caller.
class Interface : public ::plugin::plugin::Interface {
public:
  explicit Interface(const ::plugin::plugin::PluginInfo& info);
  ~Interface() override;
  void init() const override;
  void deinit() const override;

  virtual UnitWidget* loadUnitWidget(const char* typeId, const char* kind, UnitDelegate& delegate,
                                     bool probeOnly) const;
  virtual DeviceWidget* loadDeviceWidget(const char* typeId, const char* kind, DeviceDelegate& delegate,
                                         bool probeOnly) const;
};

} // namespace gui
} // namespace plugin

#endif
