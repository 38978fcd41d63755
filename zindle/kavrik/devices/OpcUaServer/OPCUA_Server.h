#ifndef KAVRIK_DEVICES_OPCUASERVER_OPCUA_SERVER_H
#define KAVRIK_DEVICES_OPCUASERVER_OPCUA_SERVER_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QMetaType>
#include <QObject>
#include <QString>

#include "ServerShared.h"
#include "tyk/core/Message.h"
#include "tyk/opcua/Server.h"

namespace opcuadevice {

/// The worker that runs the OPC UA server in the server thread: sixteen Int32 nodes, "in1" to
/// "in8" written by clients, "out1" to "out8" read by them, their values in the shared object.
/// Every line of the library's log and the worker's own lines leave as `log`.
class OPCUA_Server : public QObject {
  Q_OBJECT
public:
  struct Settings {
    std::uint16_t port = 4840;
    QString host; ///< the "discoveryUrl" text
    std::string bindAddress;
    std::vector<std::string> allowedClients;
    int sessionsPerClient = 4; ///< on one connection and on all of a peer address together
  };

  OPCUA_Server(const Settings& settings, std::shared_ptr<ServerShared> shared);
  ~OPCUA_Server() override;

public slots:
  /// Runs the server until the interruption of the current thread is requested, then emits
  /// `finished`. A server that cannot start logs why and finishes at once.
  void process();

signals:
  void log(const tyk::core::Message& message);
  /// The server listens: emitted once, after its "Listening on port" line.
  void started();
  /// The server could not start: why (the port and the system's reason when it cannot listen).
  void failed(const tyk::core::Message& reason);
  void finished();

private:
  tyk::opcua::DataValue readInteger(const tyk::opcua::NodeId& node);
  tyk::opcua::StatusCode writeInteger(const tyk::opcua::NodeId& node, const tyk::opcua::DataValue& value);

  Settings _settings;
  std::shared_ptr<ServerShared> _shared;
  tyk::opcua::Server* _server = nullptr;
};

} // namespace opcuadevice

Q_DECLARE_METATYPE(tyk::core::Message)

#endif
