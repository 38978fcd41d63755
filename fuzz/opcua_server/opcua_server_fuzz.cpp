// Feeds bytes to the OPC UA server without a socket, in one of two ways chosen by the first byte:
// - as a client's stream to one connection's state machine, in pieces, with a clock that
//   advances between them so that the timers run too (seeds: what node-opcua-client sent);
// - after 0xFF, as the bodies of requests on an activated session, each piece preceded by a
//   byte that picks the service and a byte that gives its length, so that the services'
//   decoders are reached without a valid channel around them.
#include <cstddef>
#include <cstdint>

#include "tyk/opcua/Connection.h"

using namespace tyk::opcua;

namespace {

// Picked by a byte modulo the table's length of 24, so byte 25 means the second entry. Changing
// the order changes the meaning of existing inputs.
constexpr uint32_t services[] = {service::GetEndpointsRequest,
                                 service::FindServersRequest,
                                 service::CreateSessionRequest,
                                 service::ActivateSessionRequest,
                                 service::CloseSessionRequest,
                                 service::BrowseRequest,
                                 service::BrowseNextRequest,
                                 service::ReadRequest,
                                 service::WriteRequest,
                                 service::TranslateBrowsePathsRequest,
                                 service::RegisterNodesRequest,
                                 service::UnregisterNodesRequest,
                                 service::CallRequest,
                                 service::CreateSubscriptionRequest,
                                 service::ModifySubscriptionRequest,
                                 service::SetPublishingModeRequest,
                                 service::DeleteSubscriptionsRequest,
                                 service::PublishRequest,
                                 service::RepublishRequest,
                                 service::CreateMonitoredItemsRequest,
                                 service::ModifyMonitoredItemsRequest,
                                 service::SetMonitoringModeRequest,
                                 service::DeleteMonitoredItemsRequest,
                                 841};

// Both variables read the same integer, so a value written to "in1" shows up in "out1" too. The
// callbacks keep a reference to `stored`, which must stay alive while the core may call them.
void addVariables(ServerCore& core, int32_t& stored) {
  for (const char* name : {"in1", "out1"}) {
    DataSourceVariable v;
    v.nodeId = NodeId::string(1, name);
    v.browseName = QualifiedName{1, name};
    // The first letter decides: "in1" may be read and written, "out1" only read.
    v.accessLevel = name[0] == 'i' ? access::Read | access::Write : access::Read;
    v.read = [&stored](void*, const NodeId&) { return DataValue(Variant::int32(stored)); };
    v.write = [&stored](void*, const NodeId&, const DataValue& value) {
      // Relies on getting a non-empty int32 value: at(0) and std::get throw otherwise, and call()
      // catches nothing but DecodingError.
      stored = std::get<int32_t>(value.value.values.at(0));
      return status::Good;
    };
    core.addDataSourceVariable(v);
  }
}

// Writes the OPC UA request header in its fixed order: session token, timestamp, request handle,
// diagnostics mask, audit id, timeout hint, additional header. The service's own fields must
// follow directly.
void writeHeader(BinaryWriter& out, const NodeId& token) {
  out.writeNodeId(token);
  out.writeDateTime(0);
  out.writeUInt32(1);
  out.writeUInt32(0);
  out.writeString(String());
  out.writeUInt32(0);
  out.writeExtensionObject(ExtensionObject());
}

// A body that cannot be decoded is a normal outcome here and gives an empty string. Any other
// exception leaves the function and ends the run.
std::string call(ServerCore& core, uint32_t type, const std::string& body, Clock::time_point now) {
  BinaryReader in(body);
  try {
    return core.handleRequest(7, type, in, now, "opc.tcp://fuzz");
  } catch (const DecodingError&) {
    return std::string();
  }
}

void fuzzServices(const uint8_t* data, size_t size) {
  ServerCore core{ServerConfig()};
  int32_t stored = 0;
  addVariables(core, stored);
  // A made-up clock, moved only by the loop below, so the same input always sees the same times.
  Clock::time_point now = Clock::time_point() + std::chrono::hours(1);
  std::string create;
  BinaryWriter out(create);
  writeHeader(out, NodeId());
  // From here to the null array follows the client's application description; the type 1 stands
  // for a client.
  for (int i = 0; i < 2; ++i)
    out.writeString(String());
  out.writeLocalizedText(LocalizedText());
  out.writeInt32(1);
  for (int i = 0; i < 2; ++i)
    out.writeString(String());
  out.writeNullArray();
  // Server URI, endpoint URL, session name, nonce and certificate; the last two are byte strings,
  // which are encoded like strings. Then come a session timeout of 60,000 ms and the largest
  // response size, 0 for no limit.
  for (int i = 0; i < 5; ++i)
    out.writeString(String());
  out.writeDouble(60000);
  out.writeUInt32(0);
  std::string created = call(core, service::CreateSessionRequest, create, now);
  BinaryReader response(created);
  // Skips to the token: the response's type id, then 16 bytes of timestamp (8), request handle (4)
  // and result (4), then the rest of the header and the session id. No DecodingError is caught
  // here, so the session must have been created.
  response.readNodeId();
  response.take(16);
  response.readDiagnosticInfo();
  response.readStringArray();
  response.readExtensionObject();
  response.readNodeId();
  NodeId token = response.readNodeId();
  std::string activate;
  BinaryWriter a(activate);
  writeHeader(a, token);
  // Client signature, two empty lists, an empty identity token and the token's signature, in the
  // order the service expects.
  for (int i = 0; i < 2; ++i)
    a.writeString(String());
  for (int i = 0; i < 2; ++i)
    a.writeNullArray();
  a.writeExtensionObject(ExtensionObject());
  for (int i = 0; i < 2; ++i)
    a.writeString(String());
  call(core, service::ActivateSessionRequest, activate, now);

  size_t at = 0;
  while (at + 2 <= size) {
    uint32_t type = services[data[at] % (sizeof services / sizeof services[0])];
    // The length is cut to what is left: with 10 bytes remaining and a length byte of 200, the
    // body gets 8.
    size_t n = std::min<size_t>(data[at + 1], size - at - 2);
    std::string body;
    BinaryWriter w(body);
    writeHeader(w, token);
    body.append(reinterpret_cast<const char*>(data + at + 2), n);
    call(core, type, body, now);
    // Moves on by at least 2 even for an empty body, so the loop always ends.
    at += 2 + n;
    now += std::chrono::milliseconds(100);
    core.tick(now);
  }
}

void fuzzStream(const uint8_t* data, size_t size) {
  ServerConfig config;
  config.applicationUri = "urn:fuzz";
  ServerCore core(config);
  int32_t stored = 0;
  addVariables(core, stored);
  Clock::time_point now = Clock::time_point() + std::chrono::hours(1);
  Connection connection(core, 1, "fuzz", now);
  // Pieces of varying size, so that chunks arrive split as they do from a socket.
  size_t at = 0;
  size_t piece = 1;
  while (at < size && !connection.closing()) {
    size_t n = std::min(size - at, piece);
    connection.receive(data + at, n, now);
    // Nobody reads the replies, so they are dropped before they pile up.
    connection.output().clear();
    at += n;
    // Runs through 1, 4, 13, 40, 121, 364, 72 and so on. The result lies between 1 and 1021, so a
    // piece is never empty and the loop always advances.
    piece = piece * 3 % 1021 + 1;
    now += std::chrono::milliseconds(50);
    connection.tick(now);
    core.tick(now);
  }
  // A last jump of 11 seconds lets timers within that span run out even after a short input or a
  // closed connection.
  now += std::chrono::seconds(11);
  connection.tick(now);
  core.tick(now);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The 0xFF is only a selector and is dropped; any other first byte belongs to the stream. An
  // empty input also takes the stream path, where only the final ticks run.
  if (size > 0 && data[0] == 0xFF)
    fuzzServices(data + 1, size - 1);
  else
    fuzzStream(data, size);
  return 0;
}
