#ifndef KAVRIK_DEVICES_OPCUASERVER_OPCUASERVER_H
#define KAVRIK_DEVICES_OPCUASERVER_OPCUASERVER_H

#include <atomic>
#include <memory>
#include <mutex>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include "ServerShared.h"
#include "plugin/simulation/Device.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/core/Message.h"

namespace opcuadevice {

/// The device "TYK GmbH OPC UA Server": while open, an OPC UA server in a thread of its own
/// serves the device inputs "in1" to "in8" (written by clients) and outputs "out1" to "out8"
/// (read by them) as Int32 nodes. Its messages (the network interfaces, the server's log, every
/// node read and write) wait in a list until the dialog fetches them with simulationDirectExec.
///
/// Threads: the device's own thread (the one that made it; its event loop takes the worker's
/// lines and the start notice), the execution thread (read, write) and the server thread, which
/// reports the stop. The server reaches the values and messages only through the shared object.
class OpcUaServer : public QObject, public plugin::simulation::Device {
  Q_OBJECT
public:
  OpcUaServer(plugin::simulation::DeviceDelegate& delegate, plugin::simulation::Device* parent);
  ~OpcUaServer() override;

  void open() override;
  void close() override;
  void start() override {}
  void stop() override {}
  void read() override;
  void write() override;
  /// The role MessagesRole: the message list whole (std::vector<tyk::core::Message>), which the
  /// dialog shows in the language chosen there; every other role: the list as a string list, in
  /// English. Either empties it.
  static constexpr SimulationDirectExecRole MessagesRole = static_cast<SimulationDirectExecRole>(1002);
  Variant simulationDirectExec(const Variant& role, const Variant& argument) override;
  /// True while a server listens, as the host was last told.
  bool isConnected() const override { return _listening; }

  /// The node's value in the shared map.
  std::int32_t value(const std::string& node) const { return _shared->value(node); }
  void setValue(const std::string& node, std::int32_t value) { _shared->setValue(node, value); }

public slots:
  void log(const tyk::core::Message& message);
  void serverStarted();
  void serverStopped();

private:
  std::shared_ptr<ServerShared> _shared;
  QPointer<QThread> _thread;
  /// What read last wrote to each input (execution thread only).
  std::int32_t _lastInput[8] = {};
  bool _inputWritten[8] = {};
  /// Set once the current server listens, cleared when its thread ends.
  std::atomic<bool> _listening{false};
  // Why the server of the latest open could not start; set and read on the server's thread.
  std::mutex _failureLock;
  tyk::core::Message _failure;
};

} // namespace opcuadevice

#endif
