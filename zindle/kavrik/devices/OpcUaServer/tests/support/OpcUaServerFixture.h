#ifndef KAVRIK_DEVICES_OPCUASERVER_TESTS_OPCUASERVERFIXTURE_H
#define KAVRIK_DEVICES_OPCUASERVER_TESTS_OPCUASERVERFIXTURE_H

#include <functional>
#include <ostream>
#include <string>

#include <QString>
#include <QStringList>

#include "DevicePlugin.h"
#include "HostStub.h"
#include "NodeDriver.h"
#include "plugin/simulation/DeviceDelegate.h"

/// QString in test messages.
inline std::ostream& operator<<(std::ostream& out, const QString& text) { return out << text.toStdString(); }

namespace opcuatest {

using devicetest::HostStub;
using tyk::core::variant::Variant;
using tyk::opcua::test::jsonField;

/// Makes the Qt application object the device's worker and queued slots need (once per process).
void ensureApplication();
/// Processes the main thread's Qt events until the condition holds; false after the time.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 5000);
/// Runs the task on a thread of its own, as the run's execution thread would, and waits for it.
void onExecutionThread(const std::function<void()>& task);

/// node-opcua-client driven line by line; the device's server runs in its own thread, so the
/// test only waits for the replies.
class Client : public tyk::opcua::test::NodeDriver {
public:
  explicit Client(const std::string& name) : NodeDriver(name) {}
  /// The reply line (empty after the time).
  std::string run(const std::string& line, int timeoutMs = 60000) {
    return command(line, nullptr, timeoutMs);
  }
  /// Sends a command without waiting for its reply.
  void send(const std::string& line);
  /// The reply's field.
  static std::string field(const std::string& reply, const std::string& key) { return jsonField(reply, key); }
};

/// The OPC UA server device loaded from its plug-in onto a host stub, configured for 127.0.0.1 and
/// a port the system chooses.
class ServerDevice {
public:
  ServerDevice();
  ~ServerDevice();

  /// open, then waits for the next connection notice; false when none came.
  bool open();
  /// close, then waits for the next disconnection notice; false when none came.
  bool close();
  /// The port of the latest "Listening on port" line (0 when none).
  int port();
  std::string url() { return "opc.tcp://127.0.0.1:" + std::to_string(port()); }

  /// Fetches the device's messages as the dialog does; every line fetched stays in `seen`.
  QStringList fetch();
  /// The lines fetched so far and those waiting, after processing pending events.
  const QStringList& lines();
  /// Whether a line equal to the text was seen.
  bool saw(const QString& line) { return lines().contains(line); }
  int count(const QString& line) { return lines().count(line); }

  void read();
  void write();
  Variant input(const std::string& name) const { return host.get(HostStub::Input, name); }
  void setOutput(const std::string& name, const Variant& value) { host.set(HostStub::Output, name, value); }
  void setConfig(const std::string& name, const Variant& value) { host.set(HostStub::Config, name, value); }
  Variant state(const std::string& name) const { return host.get(HostStub::State, name); }

  HostStub host;
  plugin::simulation::DeviceDelegate delegate{&host};
  devicetest::DevicePlugin::DevicePtr device;
  QStringList seen;
};

} // namespace opcuatest

#endif
