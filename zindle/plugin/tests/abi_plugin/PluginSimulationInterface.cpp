/*
 * Creates the test units and the loopback device by type id, and counts how often the interface
 * object itself is built. The macro on the last line names the class the library serves, while
 * InterfaceCountUnit reads the counter, so a host can notice a second construction.
 */
#include "PluginSimulationInterface.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "EchoUnit.h"
#include "InterfaceCountUnit.h"
#include "plugin/plugin/Creation.h"
#include "plugin/simulation/DummyDevice.h"
#include "plugin/simulation/SimulationEntry.h"

using namespace plugin::simulation;
using plugin::plugin::isTypeId;

namespace {
// Atomic because two constructors may run on different threads.
std::atomic<int> g_constructions{0};
}

PluginSimulationInterface::PluginSimulationInterface()
    : Interface(plugin::plugin::systemPluginInfo("Contract Test")) {
  // A slow construction gives two racing first calls of the entry time to overlap.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ++g_constructions;
}

Unit* PluginSimulationInterface::loadUnit(const char* typeId, UnitDelegate& delegate) const {
  if (isTypeId(typeId, "Echo")) {
    return new EchoUnit(delegate);
  }
  if (isTypeId(typeId, "InterfaceCount")) {
    return new InterfaceCountUnit(delegate);
  }
  // An unknown id yields null rather than an exception.
  return nullptr;
}

Device* PluginSimulationInterface::loadDevice(const char* typeId, DeviceDelegate& delegate,
                                              Device* parent) const {
  return isTypeId(typeId, "Loopback") ? new DummyDevice(delegate, parent) : nullptr;
}

int PluginSimulationInterface::constructions() { return g_constructions; }

PLUGIN_SIMULATION_ENTRY(PluginSimulationInterface)
