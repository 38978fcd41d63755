// The OPC UA server's speed: a 16-node ReadRequest chunk decoded, called back and answered in
// process, 1000 monitored items changing every step published in process, the data changes per
// second that node-opcua-client receives from 1000 such items, and node-opcua-client's read and
// write round trips against this server and against node-opcua-server with the same sixteen Int32 nodes.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "NodeDriver.h"
#include "PeerProcess.h"
#include "UaBytes.h"
#include "tyk/opcua/Connection.h"
#include "tyk/opcua/Server.h"

namespace {

using namespace tyk::opcua;
using namespace tyk::opcua::test;

// The device's sixteen nodes, whose callbacks read and write a map.
template <typename Target> void addDeviceNodes(Target& target, std::map<std::string, int32_t>& values) {
  for (const char* prefix : {"in", "out"}) {
    for (int i = 1; i <= 8; ++i) {
      std::string name = prefix + std::to_string(i);
      DataSourceVariable v;
      v.nodeId = NodeId::string(1, name);
      v.browseName = QualifiedName{1, name};
      v.displayName = LocalizedText{"en-US", name};
      v.accessLevel = prefix[0] == 'i' ? access::Read | access::Write : access::Read;
      v.context = &values;
      v.read = [](void* context, const NodeId& id) {
        return DataValue(Variant::int32((*static_cast<std::map<std::string, int32_t>*>(context))[id.text]));
      };
      v.write = [](void* context, const NodeId& id, const DataValue& value) {
        (*static_cast<std::map<std::string, int32_t>*>(context))[id.text] =
            std::get<int32_t>(value.value.values[0]);
        return status::Good;
      };
      target.addDataSourceVariable(v);
    }
  }
}

void putUInt32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    s[at + i] = static_cast<char>(v >> (8 * i));
}

// A connection with an activated session on a server core, fed in process.
struct InProcessSession {
  explicit InProcessSession(ServerCore& core) : connection(core, 1, "bench", now) {
    feed(hello());
    std::string opn = feed(open(0, 1, 1, 0, 3600000));
    channel =
        uint8_t(opn[8]) | uint8_t(opn[9]) << 8 | uint8_t(opn[10]) << 16 | uint32_t(uint8_t(opn[11])) << 24;
    std::string created = feed(message(channel, 1, sequence++, 2, createSessionRequest("bench", 3600000)));
    // The authentication token follows the response header and the session id (a Guid NodeId).
    size_t at = 8 + 16 + 4 + 8 + 4 + 4 + 1 + 4 + 3 + 19;
    token = created.substr(at, 7 + 32);
    feed(message(channel, 1, sequence++, 3, activateSessionRequest(token)));
  }
  std::string feed(const std::string& bytes) {
    connection.receive(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), now);
    std::string out = connection.output();
    connection.output().clear();
    return out;
  }
  std::string request(const std::string& body) { return feed(message(channel, 1, sequence++, 9, body)); }

  Clock::time_point now = Clock::now();
  Connection connection;
  uint32_t channel = 0;
  uint32_t sequence = 2;
  std::string token;
};

void BM_ReadRequestInProcess(benchmark::State& state) {
  std::map<std::string, int32_t> values;
  ServerCore core{ServerConfig()};
  addDeviceNodes(core, values);
  InProcessSession session(core);
  auto feed = [&](const std::string& bytes) { return session.feed(bytes); };
  const uint32_t channel = session.channel;
  uint32_t& sequence = session.sequence;
  const std::string token = session.token;
  std::string nodes;
  for (const char* prefix : {"in", "out"})
    for (int i = 1; i <= 8; ++i)
      nodes += readValueId(Bytes().stringId(1, prefix + std::to_string(i)).b);
  std::string request = message(channel, 1, 0, 4, readRequest(token, nodes, 16, 0));
  size_t responseSize = 0;
  for (auto _ : state) {
    putUInt32(request, 16, sequence++);
    responseSize = feed(request).size();
    benchmark::DoNotOptimize(responseSize);
  }
  if (responseSize < 16 * 14)
    state.SkipWithError("the read was not answered");
  state.counters["response_bytes"] = static_cast<double>(responseSize);
}
BENCHMARK(BM_ReadRequestInProcess)->Unit(benchmark::kMicrosecond);

// One client with 1000 monitored items whose values all change at every publishing cycle: each
// iteration samples them, publishes one message of 1000 data changes and encodes it.
void BM_DataChangesInProcess(benchmark::State& state) {
  constexpr int items = 1000;
  std::vector<int32_t> values(items);
  ServerCore core{ServerConfig()};
  for (int i = 0; i < items; ++i) {
    DataSourceVariable v;
    v.nodeId = NodeId(1, static_cast<uint32_t>(i + 1));
    v.browseName = QualifiedName{1, "v" + std::to_string(i)};
    v.context = &values;
    v.read = [](void* context, const NodeId& id) {
      return DataValue(Variant::int32((*static_cast<std::vector<int32_t>*>(context))[id.numeric - 1]));
    };
    core.addDataSourceVariable(v);
  }
  InProcessSession session(core);
  session.request(createSubscriptionRequest(session.token, 10, 3000, 100));
  std::string requests;
  for (int i = 0; i < items; ++i)
    requests += monitoredItem(Bytes().id(static_cast<uint32_t>(i + 1), 1).b, static_cast<uint32_t>(i), 0, 1);
  struct mallinfo2 before = mallinfo2();
  std::string created = session.request(createMonitoredItemsRequest(session.token, 1, requests, items));
  struct mallinfo2 after = mallinfo2();
  size_t published = 0;
  for (auto _ : state) {
    for (auto& v : values)
      ++v;
    session.request(publishRequest(session.token));
    session.now += std::chrono::milliseconds(20); // the shortest publishing interval
    core.tick(session.now);
    published += session.feed("").size();
  }
  if (published < static_cast<size_t>(state.iterations()) * items * 10)
    state.SkipWithError("the data changes were not published");
  state.counters["notifications_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * items, benchmark::Counter::kIsRate);
  state.counters["bytes_per_monitored_item"] =
      static_cast<double>(after.uordblks - before.uordblks - created.size()) / items;
}
BENCHMARK(BM_DataChangesInProcess)->Unit(benchmark::kMicrosecond);

uint16_t freePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// node-opcua-server on the port, once it listens, publishing and sampling as fast as this server at
// the fastest; null, with the benchmark skipped, when it does not.
std::unique_ptr<PeerProcess> startReference(uint16_t port, benchmark::State& state,
                                            const Limits& limits = Limits()) {
  setenv("OPCUA_PKI_DIR", TYK_OPCUA_PKI_DIR, 1);
  auto node = std::make_unique<PeerProcess>(std::vector<std::string>{
      "node", std::string(TYK_OPCUA_REFERENCE_DIR) + "/reference_server.js", std::to_string(port),
      std::to_string(limits.minPublishingIntervalMs), std::to_string(limits.minSamplingIntervalMs)});
  std::string started = node->readLine(nullptr, 120000);
  if (jsonField(started, "ok") == "true")
    return node;
  state.SkipWithError(
      ("node-opcua-server did not start (run scripts/install-deps.sh bench): " + started).c_str());
  return nullptr;
}

double number(const std::string& json, const char* field) {
  return std::atof(jsonField(json, field).c_str());
}

// The driver's figures as counters: this server's under their names, node-opcua-server's with
// "reference_" before them. The processor times are per operation: each server's process and the
// client's, while the driver measured.
void report(benchmark::State& state, const std::string& prefix, const std::string& ours,
            const std::string& reference, std::initializer_list<const char*> fields) {
  for (const char* field : fields) {
    state.counters[prefix + field] = number(ours, field);
    state.counters["reference_" + prefix + field] = number(reference, field);
  }
}

// The driver's replies to 1000 reads and 1000 writes (median and 99th percentile in
// microseconds, processor time per operation), or what went wrong.
struct RoundTrips {
  std::string reads, writes, error;
};

RoundTrips roundTrips(NodeDriver& driver, const std::string& url, Server* server, pid_t serverPid) {
  RoundTrips r;
  std::string connected = driver.command("connect " + url, server);
  if (jsonField(connected, "ok") != "true") {
    r.error = "connect: " + connected;
    return r;
  }
  std::string pid = " " + std::to_string(serverPid);
  r.reads = driver.command("bench read ns=1;s=out1 1000" + pid, server, 120000);
  r.writes = driver.command("bench write ns=1;s=in1 1000" + pid, server, 120000);
  driver.command("close", server);
  if (jsonField(r.reads, "ok") != "true" || jsonField(r.writes, "ok") != "true")
    r.error = r.reads + " " + r.writes;
  return r;
}

void BM_RoundTripAgainstNodeOpcuaServer(benchmark::State& state) {
  NodeDriver driver("bench");
  if (!driver.problem().empty()) {
    state.SkipWithError(driver.problem().c_str());
    return;
  }
  RoundTrips ours, reference;
  for (auto _ : state) {
    std::map<std::string, int32_t> values;
    ServerConfig config;
    config.port = 0;
    config.bindAddress = "127.0.0.1";
    Server server(config);
    addDeviceNodes(server, values);
    if (isBad(server.startup())) {
      state.SkipWithError("the server did not start");
      return;
    }
    ours = roundTrips(driver, "opc.tcp://127.0.0.1:" + std::to_string(server.port()), &server, getpid());
    server.shutdown();

    uint16_t port = freePort();
    std::unique_ptr<PeerProcess> node = startReference(port, state);
    if (!node)
      return;
    reference = roundTrips(driver, "opc.tcp://127.0.0.1:" + std::to_string(port), nullptr, node->pid());
  }
  if (!ours.error.empty() || !reference.error.empty()) {
    state.SkipWithError((ours.error + " " + reference.error).c_str());
    return;
  }
  report(state, "read_", ours.reads, reference.reads,
         {"median_us", "p99_us", "server_cpu_us", "client_cpu_us"});
  report(state, "write_", ours.writes, reference.writes,
         {"median_us", "p99_us", "server_cpu_us", "client_cpu_us"});
  state.counters["read_speedup_over_node_opcua_server"] =
      number(reference.reads, "median_us") / number(ours.reads, "median_us");
}
BENCHMARK(BM_RoundTripAgainstNodeOpcuaServer)->Iterations(1)->Unit(benchmark::kMillisecond);

// The driver's reply on the data changes per second that reach node-opcua-client subscribed to
// 1000 counters that change every 10 ms, asked for the fastest publishing and sampling that the
// limits allow (node-opcua-server is set to the same fastest rates), or empty.
std::string notifications(NodeDriver& driver, const std::string& url, Server* server, pid_t serverPid,
                          const Limits& limits, std::string& error) {
  std::string connected = driver.command("connect " + url, server);
  std::string figures =
      driver.command("benchNotifications 1000 " + std::to_string(limits.minPublishingIntervalMs) + " 5 " +
                         std::to_string(serverPid),
                     server, 120000);
  driver.command("close", server);
  if (jsonField(connected, "ok") != "true" || jsonField(figures, "ok") != "true") {
    error += connected + " " + figures;
    return std::string();
  }
  return figures;
}

// At the server's fastest publishing interval (20 ms), and at 10 ms, one diagram step, where the
// counters' own change rate (100 per second each) bounds what any server can deliver.
void BM_NotificationsAgainstNodeOpcuaServer(benchmark::State& state) {
  NodeDriver driver("bench");
  if (!driver.problem().empty()) {
    state.SkipWithError(driver.problem().c_str());
    return;
  }
  std::string ours, reference, error;
  for (auto _ : state) {
    ServerConfig config;
    config.port = 0;
    config.bindAddress = "127.0.0.1";
    config.limits.minPublishingIntervalMs = static_cast<double>(state.range(0));
    Server server(config);
    for (int i = 0; i < 1000; ++i) {
      DataSourceVariable v;
      v.nodeId = NodeId::string(1, "c" + std::to_string(i));
      v.browseName = QualifiedName{1, "c" + std::to_string(i)};
      v.read = [](void*, const NodeId&) {
        auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
        return DataValue(Variant::int32(static_cast<int32_t>(ms / 10 % 2147483647)));
      };
      server.addDataSourceVariable(v);
    }
    if (isBad(server.startup())) {
      state.SkipWithError("the server did not start");
      return;
    }
    ours = notifications(driver, "opc.tcp://127.0.0.1:" + std::to_string(server.port()), &server, getpid(),
                         config.limits, error);
    server.shutdown();

    uint16_t port = freePort();
    std::unique_ptr<PeerProcess> node = startReference(port, state, config.limits);
    if (!node)
      return;
    reference = notifications(driver, "opc.tcp://127.0.0.1:" + std::to_string(port), nullptr, node->pid(),
                              config.limits, error);
  }
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Equal intervals on both sides, or the comparison is not fair.
  report(state, "", ours, reference,
         {"notifications_per_s", "publishing_interval_ms", "sampling_interval_ms", "server_cpu_us",
          "client_cpu_us"});
  double referenceRate = number(reference, "notifications_per_s");
  state.counters["speedup_over_node_opcua_server"] =
      referenceRate > 0 ? number(ours, "notifications_per_s") / referenceRate : 0;
}
BENCHMARK(BM_NotificationsAgainstNodeOpcuaServer)
    ->ArgName("publishing_ms")
    ->Arg(20)
    ->Arg(10)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
