#ifndef PLUGIN_SIMULATION_SIMULATIONDIRECTEXECROLE_H
#define PLUGIN_SIMULATION_SIMULATIONDIRECTEXECROLE_H

#include <cstdint>

/// The request code of Device::simulationDirectExec, carried in a variant of exactly this kind
/// from a device's dialog to its run-time object. The values belong to each device type.
enum SimulationDirectExecRole : std::int32_t {};

#endif
