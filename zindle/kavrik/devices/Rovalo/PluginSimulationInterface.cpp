/*
 * Registers the plug-in's simulation interface, which creates a new Rovalo device on the given
 * delegate when the type id matches exactly. A null or different id gives a null pointer.
 */
#include <cstring>

#include "Rovalo.h"
#include "plugin/plugin/PluginInfo.h"
#include "plugin/simulation/SimulationEntry.h"

namespace {

class PluginSimulationInterface : public plugin::simulation::Interface {
public:
  PluginSimulationInterface()
      : plugin::simulation::Interface(
            plugin::plugin::PluginInfo("TYK GmbH", "Rovalo", "not specified", -1, -1, -1, -1)) {}

  plugin::simulation::Device* loadDevice(const char* typeId, plugin::simulation::DeviceDelegate& delegate,
                                         plugin::simulation::Device*) const override {
    // strcmp must not get a null pointer, so the id is tested first.
    if (typeId && std::strcmp(typeId, "TYK GmbH Rovalo") == 0) {
      return new rovalo::Rovalo(delegate);
    }
    return nullptr;
  }
};

} // namespace

PLUGIN_SIMULATION_ENTRY(PluginSimulationInterface)
