/*
 * Passes the host's device calls on to the gateway client, which does the HTTP work, and takes the
 * client's log lines back to the host.
 */
#include "Cobotta.h"

#include "CobottaRoles.h"

namespace cobotta {

// The client's constructor may only store this pointer: _log is declared after _client and does
// not exist yet.
Cobotta::Cobotta(plugin::simulation::DeviceDelegate& delegate, plugin::simulation::Device* parent)
    : Device(delegate, parent), _client(delegate, this) {}

Cobotta::~Cobotta() = default;

void Cobotta::open() {
  _open = true;
  connected();
}

void Cobotta::close() {
  _open = false;
  disconnected();
}

void Cobotta::start() { _client.start(); }

void Cobotta::stop() { _client.stop(); }

void Cobotta::read() { _client.read(); }

void Cobotta::write() { _client.write(); }

Cobotta::Variant Cobotta::simulationDirectExec(const Variant& role, const Variant&) {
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
  // Both requests return before the peer has answered; the result arrives later as a log line.
  case RoleGetStatus:
    _client.getStatus();
    return Variant();
  case RoleGetProgramList:
    _client.getProgramList();
    return Variant();
  default:
    return Variant();
  }
}

void Cobotta::postCobottaLog(const tyk::core::Message& message) {
  // The stamped line whole, which the dialog shows in the language chosen there.
  postMessage(plugin::plugin::LOG_MESSAGE, Variant(_log.add(message)));
}

} // namespace cobotta
