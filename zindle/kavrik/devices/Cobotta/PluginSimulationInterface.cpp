/*
 * Makes the device's run-time object available as a simulation plug-in, which creates it for one
 * exact type id.
 */
#include <cstring>

#include "Cobotta.h"
#include "plugin/plugin/PluginInfo.h"
#include "plugin/simulation/SimulationEntry.h"

namespace {

class PluginSimulationInterface : public plugin::simulation::Interface {
public:
  PluginSimulationInterface()
      : plugin::simulation::Interface(
            plugin::plugin::PluginInfo("TYK GmbH", "Cobotta", "not specified", -1, -1, -1, -1)) {}

  plugin::simulation::Device* loadDevice(const char* typeId, plugin::simulation::DeviceDelegate& delegate,
                                         plugin::simulation::Device* parent) const override {
    // The null check must come first, as strcmp needs a valid string. The match is case-sensitive
    // and covers the whole id.
    if (typeId && std::strcmp(typeId, "TYK GmbH Cobotta") == 0) {
      return new cobotta::Cobotta(delegate, parent);
    }
    return nullptr;
  }
};

} // namespace

PLUGIN_SIMULATION_ENTRY(PluginSimulationInterface)
