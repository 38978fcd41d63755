// Feeds bytes to one OPC UA connection's state machine as a client's stream, in pieces, with a
// clock that advances between them so that the timers run too. Seeds are streams that
// node-opcua-client sent (browse, read, write, renewals, close).
#include <cstddef>
#include <cstdint>

#include "tyk/opcua/Connection.h"

using namespace tyk::opcua;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ServerConfig config;
  config.applicationUri = "urn:fuzz";
  ServerCore core(config);
  int32_t stored = 0;
  for (const char* name : {"in1", "out1"}) {
    DataSourceVariable v;
    v.nodeId = NodeId::string(1, name);
    v.browseName = QualifiedName{1, name};
    v.accessLevel = name[0] == 'i' ? access::Read | access::Write : access::Read;
    v.read = [&stored](void*, const NodeId&) { return DataValue(Variant::int32(stored)); };
    v.write = [&stored](void*, const NodeId&, const DataValue& value) {
      stored = std::get<int32_t>(value.value.values.at(0));
      return status::Good;
    };
    core.addDataSourceVariable(v);
  }
  Clock::time_point now = Clock::time_point() + std::chrono::hours(1);
  Connection connection(core, 1, "fuzz", now);
  // Pieces of varying size, so that chunks arrive split as they do from a socket.
  std::size_t at = 0;
  std::size_t piece = 1;
  while (at < size && !connection.closing()) {
    std::size_t n = std::min(size - at, piece);
    connection.receive(data + at, n, now);
    connection.output().clear();
    at += n;
    piece = piece * 3 % 1021 + 1;
    now += std::chrono::milliseconds(50);
    connection.tick(now);
    core.tick(now);
  }
  now += std::chrono::seconds(11);
  connection.tick(now);
  core.tick(now);
  return 0;
}
