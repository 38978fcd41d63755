#ifndef PLUGIN_SIMULATION_DEVICECALLBACK_H
#define PLUGIN_SIMULATION_DEVICECALLBACK_H

#include "plugin/plugin/DataRole.h"
#include "plugin/simulation/PluginCallback.h"

namespace plugin {
namespace simulation {

/// The host's callback for a device.
///
/// The name arrays handed out by getActorVariants, getInputs and getOutputs belong to the host and
/// stay valid only until the device instance's variants or variables next change. The device
/// neither frees nor keeps them; a device that calls from a thread of its own copies the names at
/// once. Null pointer arguments make these operations do nothing.
class DeviceCallback : public PluginCallback {
public:
  ~DeviceCallback() override;

  virtual DeviceCallback* getParent() const = 0;
  /// True when the host passed the request on.
  virtual bool connect() = 0;
  virtual bool disconnect() = 0;
  virtual void connected() = 0;
  virtual void disconnected() = 0;
  /// Delivers a message to the device's GUI widgets; may be called from the device's own threads.
  virtual void postMessage(::plugin::plugin::DataRole role, const Variant& value) = 0;
  virtual bool hasActorVariant(const char* name) const = 0;
  /// Names and unit type XML ids of the instance's unit variants, index-aligned, and their count.
  virtual void getActorVariants(char*** names, char*** typeIds, int* count) const = 0;
  /// -1 for an unknown variant.
  virtual int getActorVariantGlobalUseCount(const char* name) const = 0;
  virtual bool hasInput(const char* name) const = 0;
  virtual void getInputs(char*** names, int* count) const = 0;
  virtual bool hasOutput(const char* name) const = 0;
  virtual void getOutputs(char*** names, int* count) const = 0;
};

} // namespace simulation
} // namespace plugin

#endif
