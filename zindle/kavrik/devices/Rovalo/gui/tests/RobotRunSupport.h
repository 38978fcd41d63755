#ifndef KAVRIK_DEVICES_ROVALO_GUI_TESTS_ROBOTRUNSUPPORT_H
#define KAVRIK_DEVICES_ROVALO_GUI_TESTS_ROBOTRUNSUPPORT_H

#include "DialogTestHost.h"
#include "plugin/simulation/SimulationDirectExecRole.h"

namespace devicedialogtest {

/// The real robot device's connection state (3: connected), as its request 1005 answers it.
inline int connectionState(plugin::simulation::Device& device) {
  return device.simulationDirectExec(Variant(static_cast<SimulationDirectExecRole>(1005)), Variant()).toInt();
}

/// Hands the device's posted messages to the dialog, as the editor does.
inline void deliverMessages(DialogHost& host) {
  for (const auto& message : host.sim.takeMessages()) {
    host.delegate.messageReceived(static_cast<plugin::plugin::DataRole>(message.first), message.second);
  }
}

} // namespace devicedialogtest

#endif
