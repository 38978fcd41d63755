/*
 * Passes the host's run-time calls to the HTTP client it owns and serves the dialog's roles,
 * either from the kept log or by starting a query.
 */
#include "Factory.h"

#include "FactoryRoles.h"

namespace factory {

// The client receives `this` before `_log` is constructed, so its constructor may keep the pointer
// but must not log.
Factory::Factory(plugin::simulation::DeviceDelegate& delegate, plugin::simulation::Device* parent)
    : Device(delegate, parent), _client(delegate, this) {}

Factory::~Factory() = default;

void Factory::open() {
  _open = true;
  connected();
}

void Factory::close() {
  _open = false;
  disconnected();
}

void Factory::start() { _client.start(); }

void Factory::stop() { _client.stop(); }

void Factory::read() { _client.read(); }

void Factory::write() { _client.write(); }

Factory::Variant Factory::simulationDirectExec(const Variant& role, const Variant&) {
  // A role of another type gives an empty Variant, like an unknown number.
  bool isRole = false;
  const SimulationDirectExecRole number = role.get<SimulationDirectExecRole>(&isRole);
  if (!isRole) {
    return Variant();
  }
  switch (number) {
  case RoleLogLines:
    return Variant(_log.joined());
  case RoleLogEntries:
    return Variant(_log.entries());
  case RoleGetRobotState:
    // Returns before the reply is there; the answer comes later as a log line.
    _client.getRobotState();
    return Variant();
  default:
    return Variant();
  }
}

void Factory::postLog(const tyk::core::Message& message) {
  // The stamped line whole, which the dialog shows in the language chosen there.
  postMessage(plugin::plugin::LOG_MESSAGE, Variant(_log.add(message)));
}

} // namespace factory
