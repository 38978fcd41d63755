#ifndef KAVRIK_DEVICES_FACTORY_FACTORYROLES_H
#define KAVRIK_DEVICES_FACTORY_FACTORYROLES_H

#include "plugin/simulation/SimulationDirectExecRole.h"

namespace factory {

// What the fleet server's dialog asks of its run-time object with simulationDirectExec, the
// argument always empty. A role is only recognised as a SimulationDirectExecRole; a plain int
// is no role.

/// Answers the device's kept log lines (at most 100), joined with line breaks.
constexpr SimulationDirectExecRole RoleLogLines = static_cast<SimulationDirectExecRole>(1001);
/// Answers the same lines as their stamps and messages (httpgateway::DeviceLog::Entries), which
/// the dialog shows in the language chosen there.
constexpr SimulationDirectExecRole RoleLogEntries = static_cast<SimulationDirectExecRole>(1004);
/// Starts a robot-state query; its result arrives later as a role-1000 log line.
constexpr SimulationDirectExecRole RoleGetRobotState = static_cast<SimulationDirectExecRole>(1002);

} // namespace factory

#endif
