#ifndef PLUGIN_SIMULATION_DEVICEDELEGATE_H
#define PLUGIN_SIMULATION_DEVICEDELEGATE_H

#include "plugin/simulation/Delegate.h"
#include "plugin/simulation/DeviceCallback.h"

namespace plugin {
namespace simulation {

/// One per device object. The host points it at the run's session while a run lasts and back at
/// the device instance afterwards.
class DeviceDelegate : public Delegate {
public:
  explicit DeviceDelegate(DeviceCallback* callback) : Delegate(callback) {}

  /// The same single pointer as Delegate::setSimCallback, typed.
  void setSimCallback(DeviceCallback* callback) { Delegate::setSimCallback(callback); }
  DeviceCallback* getSimCallback() const { return static_cast<DeviceCallback*>(_pluginCallback); }
};

} // namespace simulation
} // namespace plugin

#endif
