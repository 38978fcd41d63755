/*
 * Hands the simulation host a new server device when asked for its type id; the entry macro at the
 * end publishes the interface.
 */
#include <cstring>

#include "Server.h"
#include "plugin/plugin/PluginInfo.h"
#include "plugin/simulation/SimulationEntry.h"

namespace {

class PluginSimulationInterface : public plugin::simulation::Interface {
public:
  PluginSimulationInterface()
      : plugin::simulation::Interface(plugin::plugin::PluginInfo("TYK GmbH", "Data Exchange Server",
                                                                 "not specified", -1, -1, -1, -1)) {}

  // The id must match exactly, case included; a null or different id gives nullptr.
  plugin::simulation::Device* loadDevice(const char* typeId, plugin::simulation::DeviceDelegate& delegate,
                                         plugin::simulation::Device*) const override {
    if (typeId && std::strcmp(typeId, "TYK GmbH Data Exchange Server") == 0) {
      return new dxdevice::Server(delegate);
    }
    return nullptr;
  }
};

} // namespace

PLUGIN_SIMULATION_ENTRY(PluginSimulationInterface)
