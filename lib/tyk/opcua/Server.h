#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tyk/opcua/DataSourceVariable.h"
#include "tyk/opcua/ServerConfig.h"
#include "tyk/opcua/StatusCode.h"

namespace tyk::opcua {

// An OPC UA server over TCP (binary encoding, security mode None, anonymous sessions) that
// serves browse, read and write of the standard nodes and of data-source variables.
// One thread makes every call; the callbacks run in it, inside iterate.
class Server {
public:
  explicit Server(ServerConfig config);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Before or after startup. Bad when the node id exists, the parent, reference type, data
  // type or type definition is unknown, or there is no read callback.
  StatusCode addDataSourceVariable(const DataSourceVariable& variable);

  // Binds and listens; Bad with the reason logged (address in use, unknown bind address).
  StatusCode startup();
  // Serves every ready socket and due timer, waiting for network events at most 50 ms when
  // wait is set.
  void iterate(bool wait);
  // Closes every connection and the listening socket.
  void shutdown();

  // The bound port once started (the configured one before).
  uint16_t port() const;
  size_t connectionCount() const;
  size_t sessionCount() const;

  // Writes a line to the configured logger, as the server's own lines go.
  void log(LogLevel level, LogCategory category, const std::string& text) const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

} // namespace tyk::opcua
