/*
 * Answers a request for a device widget by offering it first to the dialog and then to the
 * toolbar. Each attempt hands the requested type and kind, with the ones served here, to
 * `createServed`, together with a function that builds the widget around the caller's delegate.
 */
#include "PluginGuiInterface.h"

#include "Dialog.h"
#include "Toolbar.h"
#include "plugin/plugin/Creation.h"
#include "plugin/plugin/Entry.h"

namespace rovalogui {

namespace {

const char TypeName[] = "Rovalo";

} // namespace

PluginGuiInterface::PluginGuiInterface() : Interface(plugin::plugin::systemPluginInfo("Rovalo")) {}

PluginGuiInterface::~PluginGuiInterface() = default;

plugin::gui::DeviceWidget* PluginGuiInterface::loadDeviceWidget(const char* typeId, const char* kind,
                                                                plugin::gui::DeviceDelegate& delegate,
                                                                bool probeOnly) const {
  using plugin::plugin::createServed;
  // In a probe the result may be the marker, not a widget, so it is only passed on and not used
  // here.
  if (plugin::gui::DeviceWidget* dialog =
          createServed<plugin::gui::DeviceWidget>(typeId, TypeName, kind, plugin::plugin::KIND_DIALOG,
                                                  probeOnly, [&] { return new Dialog(delegate); })) {
    return dialog;
  }
  return createServed<plugin::gui::DeviceWidget>(typeId, TypeName, kind, plugin::plugin::KIND_TOOLBAR,
                                                 probeOnly, [&] { return new Toolbar(delegate); });
}

} // namespace rovalogui
