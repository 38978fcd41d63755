/*
 * Passes host events on to the attached interfaces and keeps the stored callback pointers in step.
 * Each fan-out walks a copy of the set, so an interface that detaches itself during its call does
 * not invalidate the loop. History takes the same path: flush hands one shared bundle to each
 * interface and clears it after the last.
 */
#include "plugin/gui/DeviceDelegate.h"

#include "plugin/gui/DeviceInterface.h"
#include "plugin/gui/PluginWidget.h"

namespace plugin {
namespace gui {

DeviceDelegate::DeviceDelegate(simulation::DeviceCallback* simCallback, DeviceCallback* guiCallback)
    : gui::Delegate(simCallback, guiCallback), simulation::DeviceDelegate(simCallback),
      _guiCallback(guiCallback) {
  // The object contains simulation::Delegate twice, once through each base, so a plain this would
  // be ambiguous. The cast picks the second copy, which gui::Delegate cannot reach by itself.
  setRuntimeTwin(static_cast<simulation::DeviceDelegate*>(this));
}

DeviceDelegate::~DeviceDelegate() = default;

void DeviceDelegate::flush() {
  if (_interfaces.empty() || _bundle.empty()) {
    return;
  }
  // A copy: an update may close its widget, which detaches it.
  for (DeviceInterface* deviceInterface : InterfaceSet(_interfaces)) {
    deviceInterface->update(_bundle);
  }
  _bundle.clear();
}

void DeviceDelegate::setSimCallback(simulation::DeviceCallback* callback) {
  gui::Delegate::setSimCallback(callback);
}

// The downcast relies on every stored pointer being a DeviceCallback; a switch made through the
// gui::Delegate base must keep to that too.
simulation::DeviceCallback* DeviceDelegate::getSimCallback() const {
  return static_cast<simulation::DeviceCallback*>(simPluginCallback());
}

void DeviceDelegate::setGuiCallback(DeviceCallback* callback) {
  _guiCallback = callback;
  setGuiPluginCallback(callback);
}

void DeviceDelegate::setInterface(DeviceInterface* deviceInterface) {
  if (deviceInterface) {
    _interfaces.insert(deviceInterface);
  }
}

void DeviceDelegate::removeInterface(DeviceInterface* deviceInterface) { _interfaces.erase(deviceInterface); }

void DeviceDelegate::connected() {
  for (DeviceInterface* deviceInterface : InterfaceSet(_interfaces)) {
    deviceInterface->connected();
  }
}

void DeviceDelegate::disconnected() {
  for (DeviceInterface* deviceInterface : InterfaceSet(_interfaces)) {
    deviceInterface->disconnected();
  }
}

void DeviceDelegate::messageReceived(::plugin::plugin::DataRole role,
                                     const tyk::core::variant::Variant& value) {
  for (DeviceInterface* deviceInterface : InterfaceSet(_interfaces)) {
    deviceInterface->on_messageReceived(role, value);
  }
}

void DeviceDelegate::translate() {
  for (DeviceInterface* deviceInterface : InterfaceSet(_interfaces)) {
    // An interface need not be a widget; the cast then gives null and it is skipped.
    if (auto* widget = dynamic_cast<PluginWidget*>(deviceInterface)) {
      widget->translate();
    }
  }
}

} // namespace gui
} // namespace plugin
