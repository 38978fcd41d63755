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
  explicit DeviceDelegate(DeviceCallback* callback) : Delegate(callback), _deviceCallback(callback) {}

  void setSimCallback(DeviceCallback* callback) {
    Delegate::setSimCallback(callback);
    _deviceCallback = callback;
  }
  DeviceCallback* getSimCallback() const { return _deviceCallback; }

private:
  DeviceCallback* _deviceCallback;
};

} // namespace simulation
} // namespace plugin

#endif
