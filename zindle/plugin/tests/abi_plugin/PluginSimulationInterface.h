#ifndef CONTRACT_TEST_PLUGINSIMULATIONINTERFACE_H
#define CONTRACT_TEST_PLUGINSIMULATIONINTERFACE_H

#include "plugin/simulation/Interface.h"

/// The interface object of the contract test plug-in. Serves the units "TYK GmbH Echo" and
/// "TYK GmbH InterfaceCount" and the device "TYK GmbH Loopback".
class PluginSimulationInterface : public plugin::simulation::Interface {
public:
  PluginSimulationInterface();

  plugin::simulation::Unit* loadUnit(const char* typeId,
                                     plugin::simulation::UnitDelegate& delegate) const override;
  plugin::simulation::Device* loadDevice(const char* typeId, plugin::simulation::DeviceDelegate& delegate,
                                         plugin::simulation::Device* parent) const override;

  /// How many interface objects this library has built.
  static int constructions();
};

#endif
