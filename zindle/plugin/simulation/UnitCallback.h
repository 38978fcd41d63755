#ifndef PLUGIN_SIMULATION_UNITCALLBACK_H
#define PLUGIN_SIMULATION_UNITCALLBACK_H

#include "plugin/simulation/PluginCallback.h"

namespace plugin {
namespace simulation {

class DeviceCallback;
class RunInterruption;

/// The host's callback for a unit.
class UnitCallback : public PluginCallback {
public:
  ~UnitCallback() override;

  /// The callback of the device whose unit variant this block is; null when it belongs to none.
  virtual DeviceCallback* getDeviceCallback() const = 0;
  /// Owned by the host, valid until the next call.
  virtual const char* getVariantName() const = 0;
  virtual bool isGuiVisible() const = 0;
  /// The interruption of the run the unit belongs to; null (the default) outside a run or where
  /// the host offers none.
  virtual RunInterruption* getRunInterruption() const;
};

} // namespace simulation
} // namespace plugin

#endif
