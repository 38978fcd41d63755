#ifndef PLUGIN_SIMULATION_DEVICEINTERFACE_H
#define PLUGIN_SIMULATION_DEVICEINTERFACE_H

#include "plugin/simulation/DeviceDelegate.h"

namespace plugin {
namespace simulation {

/// The part of a device that knows its delegate.
class DeviceInterface {
public:
  explicit DeviceInterface(DeviceDelegate& delegate) : _delegate(delegate) {}
  virtual ~DeviceInterface();

  DeviceCallback* getSimCallback() const { return _delegate.getSimCallback(); }

private:
  DeviceDelegate& _delegate;
};

} // namespace simulation
} // namespace plugin

#endif
