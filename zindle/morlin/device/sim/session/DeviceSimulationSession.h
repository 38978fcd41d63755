#ifndef MORLIN_DEVICE_SIM_SESSION_DEVICESIMULATIONSESSION_H
#define MORLIN_DEVICE_SIM_SESSION_DEVICESIMULATIONSESSION_H

#include <boost/shared_ptr.hpp>

#include "morlin/device/sim/session/DeviceExecutionSession.h"
#include "plugin/simulation/Device.h"

namespace morlin {
namespace device {
namespace connection {
class Connection;
}

namespace sim {
namespace session {

class DeviceSimulationSession;
typedef boost::shared_ptr<DeviceSimulationSession> DeviceSimulationSessionPtr;

/// The session of a device with a plug-in device: it drives the plug-in through the device's
/// connection at the points of a run and is the plug-in's callback from its creation until its
/// destruction, which hands the callback back to the device instance.
class DeviceSimulationSession : public DeviceExecutionSession {
public:
  /// Throws util::Exception "Connection is not available!" for a null connection and "Device's
  /// connection plugin is not available!" for one without plug-in device. The connection (and its
  /// device instance) must outlive the session.
  static DeviceSimulationSessionPtr create(connection::Connection* connection);
  /// Waits for callbacks that plug-in threads are making into the session, then gives the callback
  /// back to the device instance.
  ~DeviceSimulationSession() override;

  /// The device instance's connect and disconnect (open and close the plug-in device).
  bool connect() override;
  bool disconnect() override;
  /// DEVICE_CONNECTED, DEVICE_DISCONNECTED and DEVICE_MESSAGE on the device instance.
  void connected() override;
  void disconnected() override;
  void postMessage(::plugin::plugin::DataRole role, const Variant& value) override;

  /// The plug-in device's operations of the same names.
  void start() override;
  void stop() override;
  void read() override;
  void write() override;
  using DeviceExecutionSession::read;
  using DeviceExecutionSession::write;

  connection::Connection* getConnection() const { return _connection; }

private:
  DeviceSimulationSession(model::DeviceInstance* device, connection::Connection* connection);

  /// Calls the operation on the plug-in device, when there is one.
  void drive(void (::plugin::simulation::Device::*operation)());

  connection::Connection* _connection;
};

} // namespace session
} // namespace sim
} // namespace device
} // namespace morlin

#endif
