/*
 * Exports the plug-in entry whose loadDevice creates a factory::Factory for the one type name it
 * knows and answers null otherwise.
 */
#include <cstring>

#include "Factory.h"
#include "plugin/plugin/PluginInfo.h"
#include "plugin/simulation/SimulationEntry.h"

namespace {

class PluginSimulationInterface : public plugin::simulation::Interface {
public:
  PluginSimulationInterface()
      : plugin::simulation::Interface(
            plugin::plugin::PluginInfo("TYK GmbH", "Factory", "not specified", -1, -1, -1, -1)) {}

  plugin::simulation::Device* loadDevice(const char* typeId, plugin::simulation::DeviceDelegate& delegate,
                                         plugin::simulation::Device* parent) const override {
    // The null test must come first, as strcmp needs a valid pointer. The whole name has to match,
    // so "TYK GmbH Factory State" yields null.
    if (typeId && std::strcmp(typeId, "TYK GmbH Factory") == 0) {
      return new factory::Factory(delegate, parent);
    }
    return nullptr;
  }
};

} // namespace

PLUGIN_SIMULATION_ENTRY(PluginSimulationInterface)
