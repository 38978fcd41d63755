#ifndef PLUGIN_GUI_DEVICEDELEGATE_H
#define PLUGIN_GUI_DEVICEDELEGATE_H

#include <set>

#include "plugin/gui/Delegate.h"
#include "plugin/gui/DeviceCallback.h"
#include "plugin/gui/DeviceHistoryBundle.h"
#include "plugin/plugin/DataRole.h"
#include "plugin/simulation/DeviceDelegate.h"

namespace plugin {
namespace gui {

class DeviceInterface;

/// The delegate of a device's widgets (a dialog and a toolbar may share one): the attached
/// interface parts, ordered by address, and the bundle the host fills between two refreshes. The
/// fan-outs call every attached interface in that order.
class DeviceDelegate : public Delegate, public simulation::DeviceDelegate {
public:
  typedef std::set<DeviceInterface*> InterfaceSet;
  /// The run-time side's delegate, the second base.
  typedef simulation::DeviceDelegate RuntimeDelegate;

  DeviceDelegate(simulation::DeviceCallback* simCallback, DeviceCallback* guiCallback);
  ~DeviceDelegate() override;

  /// With attached interfaces and a non-empty bundle: update on each, then the bundle is emptied.
  /// Otherwise the bundle stays as it is.
  void flush() override;

  /// Every stored run-time callback names the new one; see Delegate::setSimCallback.
  void setSimCallback(simulation::DeviceCallback* callback);
  simulation::DeviceCallback* getSimCallback() const;
  void setGuiCallback(DeviceCallback* callback);
  DeviceCallback* getGuiCallback() const { return _guiCallback; }

  void setInterface(DeviceInterface* deviceInterface);
  void removeInterface(DeviceInterface* deviceInterface);
  InterfaceSet getInterfaces() const { return _interfaces; }
  int numInterfaces() const { return static_cast<int>(_interfaces.size()); }

  void connected();
  void disconnected();
  void messageReceived(::plugin::plugin::DataRole role, const tyk::core::variant::Variant& value);
  /// Retranslates the attached interfaces that are plug-in widgets.
  void translate();

  DeviceHistoryBundle& bundle() { return _bundle; }
  const DeviceHistoryBundle& bundle() const { return _bundle; }

private:
  InterfaceSet _interfaces;
  DeviceHistoryBundle _bundle;
  DeviceCallback* _guiCallback;
};

} // namespace gui
} // namespace plugin

#endif
