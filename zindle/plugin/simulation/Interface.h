#ifndef PLUGIN_SIMULATION_INTERFACE_H
#define PLUGIN_SIMULATION_INTERFACE_H

#include "plugin/plugin/Interface.h"
#include "plugin/simulation/DeviceDelegate.h"
#include "plugin/simulation/UnitDelegate.h"

namespace plugin {
namespace simulation {

class Device;
class Unit;

/// The interface object of a run-time plug-in library. A library overrides the creation operations
/// it serves: an unknown type id (see plugin::plugin::isTypeId) gives null, a known one a new object
/// that the caller owns and frees with remove(). Construction errors leave the operation as
/// exceptions.
class Interface : public ::plugin::plugin::Interface {
public:
  explicit Interface(const ::plugin::plugin::PluginInfo& info);
  ~Interface() override;

  virtual Unit* loadUnit(const char* typeId, UnitDelegate& delegate) const;
  /// The host passes a null parent for a top-level device.
  virtual Device* loadDevice(const char* typeId, DeviceDelegate& delegate, Device* parent) const;
};

} // namespace simulation
} // namespace plugin

#endif
