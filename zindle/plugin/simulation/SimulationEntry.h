#ifndef PLUGIN_SIMULATION_SIMULATIONENTRY_H
#define PLUGIN_SIMULATION_SIMULATIONENTRY_H

#include "plugin/plugin/Entry.h"
#include "plugin/simulation/Interface.h"

/// The entry function of every run-time plug-in library; the host finds it by this exact name.
PLUGIN_ENTRY_EXPORT void pluginSimulationInterface(plugin::simulation::Interface*& pluginInterface);

/// Defines pluginSimulationInterface for a library whose interface class is `InterfaceClass`
/// (default-constructible, derived from plugin::simulation::Interface). Use once per library.
#define PLUGIN_SIMULATION_ENTRY(InterfaceClass)                                                              \
  PLUGIN_DEFINE_ENTRY(pluginSimulationInterface, ::plugin::simulation::Interface, InterfaceClass)

#endif
