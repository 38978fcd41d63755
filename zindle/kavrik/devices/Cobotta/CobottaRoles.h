#ifndef KAVRIK_DEVICES_COBOTTA_COBOTTAROLES_H
#define KAVRIK_DEVICES_COBOTTA_COBOTTAROLES_H

#include "plugin/simulation/SimulationDirectExecRole.h"

namespace cobotta {

// What the robot-arm gateway's dialogs ask of its run-time object with simulationDirectExec, the
// argument always empty. A role is only recognised as a SimulationDirectExecRole; a plain int
// is no role.

/// Answers the device's kept log lines (at most 100), joined with line breaks.
constexpr SimulationDirectExecRole RoleLogLines = static_cast<SimulationDirectExecRole>(1001);
/// Answers the same lines as their stamps and messages (httpgateway::DeviceLog::Entries), which
/// the dialog shows in the language chosen there.
constexpr SimulationDirectExecRole RoleLogEntries = static_cast<SimulationDirectExecRole>(1004);
/// Starts a status query; its result arrives later as a role-1000 log line.
constexpr SimulationDirectExecRole RoleGetStatus = static_cast<SimulationDirectExecRole>(1002);
/// Starts a program-list query; the result is logged and stored in "cobotta_programlist".
constexpr SimulationDirectExecRole RoleGetProgramList = static_cast<SimulationDirectExecRole>(1003);

} // namespace cobotta

#endif
