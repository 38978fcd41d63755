/*
 * Links a device's run to the plug-in behind its connection, with calls going both ways. Starting,
 * stopping, reading and writing go out through drive to the plug-in device, while connection
 * changes and messages that arrive through the callback interface are passed on to the device
 * instance. The callback is registered in create and released in the destructor, so the connection
 * must still exist when the session ends.
 */
#include "morlin/device/sim/session/DeviceSimulationSession.h"

#include "morlin/device/connection/Connection.h"
#include "morlin/device/model/DeviceInstance.h"
#include "tessil/Exception.h"

namespace morlin {
namespace device {
namespace sim {
namespace session {

DeviceSimulationSessionPtr DeviceSimulationSession::create(connection::Connection* connection) {
  if (!connection) {
    throw util::Exception(
        TYK_MESSAGE("morlin::device::sim::session::DeviceSimulationSession", "Connection is not available!"));
  }
  if (!connection->getPlugin()) {
    throw util::Exception(TYK_MESSAGE("morlin::device::sim::session::DeviceSimulationSession",
                                      "Device's connection plugin is not available!"));
  }
  DeviceSimulationSessionPtr session(new DeviceSimulationSession(connection->getDevice(), connection));
  // Registered only after construction, so the plug-in meets a complete session. The connection
  // gets a raw pointer, which takes no share in ownership; the destructor ends the registration.
  connection->setCallback(session.get());
  return session;
}

DeviceSimulationSession::DeviceSimulationSession(model::DeviceInstance* device,
                                                 connection::Connection* connection)
    : DeviceExecutionSession(device), _connection(connection) {}

// The body runs before the base class destroys its name maps, so a callback still in progress
// finds them intact.
DeviceSimulationSession::~DeviceSimulationSession() {
  // Returns once no plug-in thread is inside this session any more.
  _connection->releaseCallback(this);
}

bool DeviceSimulationSession::connect() { return getDeviceInstance()->connect(); }

bool DeviceSimulationSession::disconnect() { return getDeviceInstance()->disconnect(); }

void DeviceSimulationSession::connected() { getDeviceInstance()->connected(); }

void DeviceSimulationSession::disconnected() { getDeviceInstance()->disconnected(); }

void DeviceSimulationSession::postMessage(::plugin::plugin::DataRole role, const Variant& value) {
  getDeviceInstance()->postMessage(role, value);
}

void DeviceSimulationSession::start() { drive(&::plugin::simulation::Device::start); }

void DeviceSimulationSession::stop() { drive(&::plugin::simulation::Device::stop); }

void DeviceSimulationSession::read() { drive(&::plugin::simulation::Device::read); }

void DeviceSimulationSession::write() { drive(&::plugin::simulation::Device::write); }

void DeviceSimulationSession::drive(void (::plugin::simulation::Device::*operation)()) {
  // Fetches the plug-in anew for each call, since create checked it only once; with none present
  // the call does nothing.
  if (::plugin::simulation::Device* device = _connection->getPlugin()) {
    (device->*operation)();
  }
}

} // namespace session
} // namespace sim
} // namespace device
} // namespace morlin
