#include "tyk/opcua/ServerCore.h"

#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tyk::opcua {

const char* const securityPolicyNone = "http://opcfoundation.org/UA/SecurityPolicy#None";
const char* const transportProfileBinary =
    "http://opcfoundation.org/UA-Profile/Transport/uatcp-uasc-uabinary";

namespace {

constexpr uint32_t attributeValue = 13;
constexpr const char* anonymousPolicyId = "anonymous";

enum Timestamps : uint32_t { Source = 0, Server = 1, Both = 2, Neither = 3 };

} // namespace

const char* logLevelName(LogLevel level) {
  static const char* const names[] = {"trace", "debug", "info", "warning", "error", "fatal"};
  return names[static_cast<int>(level)];
}

const char* logCategoryName(LogCategory category) {
  static const char* const names[] = {"network", "channel", "session",  "server",
                                      "client",  "user",    "security", "eventloop"};
  return names[static_cast<int>(category)];
}

std::string randomBytes(size_t n) {
  std::string bytes(n, '\0');
  size_t filled = 0;
  while (filled < n) {
    ssize_t got = getrandom(&bytes[filled], n - filled, 0);
    if (got < 0) {
      if (errno == EINTR)
        continue;
      throw std::runtime_error(std::string("getrandom failed: ") + std::strerror(errno));
    }
    filled += static_cast<size_t>(got);
  }
  return bytes;
}

RequestHeader readRequestHeader(BinaryReader& in) {
  RequestHeader h;
  h.authenticationToken = in.readNodeId();
  h.timestamp = in.readDateTime();
  h.requestHandle = in.readUInt32();
  h.returnDiagnostics = in.readUInt32();
  h.auditEntryId = in.readString();
  h.timeoutHint = in.readUInt32();
  h.additionalHeader = in.readExtensionObject();
  return h;
}

void writeResponseHeader(BinaryWriter& out, uint32_t requestHandle, StatusCode serviceResult) {
  out.writeDateTime(now());
  out.writeUInt32(requestHandle);
  out.writeUInt32(serviceResult);
  out.writeByte(0);     // no diagnostics
  out.writeNullArray(); // string table
  out.writeExtensionObject(ExtensionObject());
}

std::string serviceFault(uint32_t requestHandle, StatusCode code) {
  std::string body;
  BinaryWriter out(body);
  out.writeNodeId(NodeId(0, service::ServiceFault));
  writeResponseHeader(out, requestHandle, code);
  return body;
}

ServerCore::ServerCore(ServerConfig config)
    : config_(std::move(config)), port_(config_.port), startTime_(now()) {
  addStandardNodes(space_);
  Node* namespaces = space_.find(NodeId(0, ids::NamespaceArray));
  namespaces->value = Variant::stringArray({"http://opcfoundation.org/UA/", config_.applicationUri});
  Node* servers = space_.find(NodeId(0, ids::ServerArray));
  servers->value = Variant::stringArray({config_.applicationUri});
  space_.find(NodeId(0, ids::ServerStatus))->read = [this](void*, const NodeId&) {
    return serverStatusValue();
  };
  space_.find(NodeId(0, ids::StartTime))->value = Variant::dateTime(startTime_);
  space_.find(NodeId(0, ids::CurrentTime))->read = [](void*, const NodeId&) {
    return DataValue(Variant::dateTime(now()));
  };
  space_.find(NodeId(0, ids::State))->value = Variant::int32(0); // Running
}

DataValue ServerCore::serverStatusValue() const {
  ExtensionObject status;
  status.typeId = NodeId(0, ids::ServerStatusDataTypeEncoding);
  status.encoding = 1;
  BinaryWriter out(status.body);
  out.writeDateTime(startTime_);
  out.writeDateTime(now());
  out.writeInt32(0); // Running
  out.writeString(config_.applicationUri);
  out.writeString("");
  out.writeString(config_.applicationName);
  out.writeString("1.0");
  out.writeString("1");
  out.writeDateTime(startTime_);
  out.writeUInt32(0);
  out.writeLocalizedText(LocalizedText());
  return DataValue(Variant::scalar(BuiltinType::ExtensionObject, status));
}

StatusCode ServerCore::addDataSourceVariable(const DataSourceVariable& v) {
  if (v.nodeId.isNull() || v.nodeId.ns > 1)
    return status::BadNodeIdInvalid;
  if (space_.contains(v.nodeId))
    return status::BadNodeIdExists;
  const Node* parent = space_.find(v.parent);
  if (!parent)
    return status::BadParentNodeIdInvalid;
  const Node* referenceType = space_.find(v.referenceType);
  if (!referenceType || referenceType->nodeClass != NodeClass::ReferenceType)
    return status::BadReferenceTypeIdInvalid;
  const Node* dataType = space_.find(v.dataType);
  if (!dataType || dataType->nodeClass != NodeClass::DataType)
    return status::BadInvalidArgument;
  const Node* typeDefinition = space_.find(v.typeDefinition);
  if (!typeDefinition || typeDefinition->nodeClass != NodeClass::VariableType)
    return status::BadInvalidArgument;
  if (!v.read)
    return status::BadInvalidArgument;
  Node node;
  node.id = v.nodeId;
  node.nodeClass = NodeClass::Variable;
  node.browseName = v.browseName;
  node.displayName = v.displayName;
  node.description = v.description;
  node.dataType = v.dataType;
  node.valueRank = -1;
  node.accessLevel = v.accessLevel;
  node.context = v.context;
  node.read = v.read;
  node.write = v.write;
  space_.add(std::move(node));
  space_.addReference(v.parent, v.referenceType, v.nodeId);
  space_.addReference(v.nodeId, NodeId(0, ids::HasTypeDefinition), v.typeDefinition);
  return status::Good;
}

std::string ServerCore::defaultEndpointUrl() const {
  std::string host = config_.customHostName;
  if (host.empty()) {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) == 0)
      host = name;
    if (host.empty())
      host = "localhost";
  }
  if (host.find(':') != std::string::npos)
    host = "[" + host + "]";
  return "opc.tcp://" + host + ":" + std::to_string(port_);
}

void ServerCore::log(LogLevel level, LogCategory category, const std::string& text) const {
  if (level < LogLevel::Info || !config_.logger)
    return;
  config_.logger(level, category, text);
}

uint32_t ServerCore::openChannel() {
  if (channels_.size() >= config_.limits.maxSecureChannels)
    return 0;
  for (;;) {
    uint32_t id;
    std::memcpy(&id, randomBytes(4).data(), 4);
    if (id != 0 && std::find(channels_.begin(), channels_.end(), id) == channels_.end()) {
      channels_.push_back(id);
      return id;
    }
  }
}

void ServerCore::closeChannel(uint32_t channelId) {
  channels_.erase(std::remove(channels_.begin(), channels_.end(), channelId), channels_.end());
}

void ServerCore::tick(Clock::time_point now) {
  for (auto it = sessions_.begin(); it != sessions_.end();) {
    auto idle = std::chrono::duration<double, std::milli>(now - it->second.lastUse).count();
    if (idle > it->second.timeoutMs) {
      log(LogLevel::Info, LogCategory::Session, "Session \"" + it->second.name + "\" timed out");
      it = sessions_.erase(it);
    } else {
      ++it;
    }
  }
}

ServerCore::Session* ServerCore::findSession(const RequestHeader& header, uint32_t channelId,
                                             StatusCode& result) {
  auto it = sessions_.find(header.authenticationToken);
  if (it == sessions_.end()) {
    result = status::BadSessionIdInvalid;
    return nullptr;
  }
  if (!it->second.activated) {
    result = status::BadSessionNotActivated;
    return nullptr;
  }
  if (it->second.channelId != channelId) {
    result = status::BadSecureChannelIdInvalid;
    return nullptr;
  }
  result = status::Good;
  return &it->second;
}

std::string ServerCore::handleRequest(uint32_t channelId, uint32_t requestType, BinaryReader& in,
                                      Clock::time_point now, const std::string& helloUrl) {
  RequestHeader header = readRequestHeader(in);
  switch (requestType) {
  case service::GetEndpointsRequest:
    return getEndpoints(in, header);
  case service::FindServersRequest:
    return findServers(in, header);
  case service::CreateSessionRequest:
    return createSession(in, header, channelId, now, helloUrl);
  case service::ActivateSessionRequest:
    return activateSession(in, header, channelId, now);
  case service::CloseSessionRequest:
    return closeSession(in, header, channelId);
  case service::BrowseRequest:
  case service::BrowseNextRequest:
  case service::ReadRequest:
  case service::WriteRequest:
    break;
  default:
    log(LogLevel::Info, LogCategory::Server,
        "Unsupported service with request type i=" + std::to_string(requestType));
    return serviceFault(header.requestHandle, status::BadServiceUnsupported);
  }
  StatusCode result;
  Session* session = findSession(header, channelId, result);
  if (!session)
    return serviceFault(header.requestHandle, result);
  session->lastUse = now;
  switch (requestType) {
  case service::BrowseRequest:
    return browse(in, header, *session);
  case service::BrowseNextRequest:
    return browseNext(in, header, *session);
  case service::ReadRequest:
    return read(in, header);
  default:
    return write(in, header);
  }
}

void ServerCore::writeApplicationDescription(BinaryWriter& out, const std::string& url) const {
  out.writeString(config_.applicationUri);
  out.writeString(config_.applicationUri); // product URI
  out.writeLocalizedText(LocalizedText{String(), config_.applicationName});
  out.writeInt32(0); // server
  out.writeString(String());
  out.writeString(String());
  out.writeStringArray({String(url)});
}

void ServerCore::writeEndpoint(BinaryWriter& out, const std::string& url) const {
  out.writeString(url);
  writeApplicationDescription(out, url);
  out.writeString(String()); // no certificate
  out.writeInt32(1);         // security mode None
  out.writeString(securityPolicyNone);
  out.writeInt32(1); // one user token policy: anonymous
  out.writeString(anonymousPolicyId);
  out.writeInt32(0);
  out.writeString(String());
  out.writeString(String());
  out.writeString(securityPolicyNone);
  out.writeString(transportProfileBinary);
  out.writeByte(0);
}

namespace {
// The URL a client asked for when it is usable, else the server's own.
std::string chooseUrl(const String& asked, const std::string& helloUrl, const std::string& fallback,
                      size_t max) {
  if (!asked.null && !asked.text.empty() && asked.text.size() <= max)
    return asked.text;
  if (!helloUrl.empty() && helloUrl.size() <= max)
    return helloUrl;
  return fallback;
}
} // namespace

std::string ServerCore::getEndpoints(BinaryReader& in, const RequestHeader& header) {
  String url = in.readString();
  in.readStringArray(); // locales
  std::vector<String> profiles = in.readStringArray();
  in.expectEnd();
  std::string body;
  BinaryWriter out(body);
  out.writeNodeId(NodeId(0, service::GetEndpointsResponse));
  writeResponseHeader(out, header.requestHandle, status::Good);
  bool binary = profiles.empty() || std::any_of(profiles.begin(), profiles.end(), [](const String& p) {
                  return p.text == transportProfileBinary;
                });
  if (!binary) {
    out.writeInt32(0);
    return body;
  }
  out.writeInt32(1);
  writeEndpoint(out, chooseUrl(url, std::string(), defaultEndpointUrl(), config_.limits.maxUrlLength));
  return body;
}

std::string ServerCore::findServers(BinaryReader& in, const RequestHeader& header) {
  String url = in.readString();
  in.readStringArray(); // locales
  std::vector<String> serverUris = in.readStringArray();
  in.expectEnd();
  std::string body;
  BinaryWriter out(body);
  out.writeNodeId(NodeId(0, service::FindServersResponse));
  writeResponseHeader(out, header.requestHandle, status::Good);
  bool wanted = serverUris.empty() || std::any_of(serverUris.begin(), serverUris.end(), [&](const String& u) {
                  return u.text == config_.applicationUri;
                });
  if (!wanted) {
    out.writeInt32(0);
    return body;
  }
  out.writeInt32(1);
  writeApplicationDescription(
      out, chooseUrl(url, std::string(), defaultEndpointUrl(), config_.limits.maxUrlLength));
  return body;
}

std::string ServerCore::createSession(BinaryReader& in, const RequestHeader& header, uint32_t channelId,
                                      Clock::time_point now, const std::string& helloUrl) {
  // Client description.
  in.readString();
  in.readString();
  in.readLocalizedText();
  in.readInt32();
  in.readString();
  in.readString();
  in.readStringArray();
  in.readString(); // server URI
  String endpointUrl = in.readString();
  String sessionName = in.readString();
  in.readString(); // client nonce
  in.readString(); // client certificate: not used under security mode None
  double requestedTimeout = in.readDouble();
  in.readUInt32(); // max response message size
  in.expectEnd();
  if (sessions_.size() >= config_.limits.maxSessions) {
    log(LogLevel::Warning, LogCategory::Session,
        "Session refused: " + std::to_string(sessions_.size()) + " sessions open already");
    return serviceFault(header.requestHandle, status::BadTooManySessions);
  }
  Session session;
  Guid guid;
  std::string random = randomBytes(16);
  std::memcpy(guid.data(), random.data(), 16);
  session.sessionId = NodeId::fromGuid(1, guid);
  do {
    session.authenticationToken = NodeId::opaque(0, randomBytes(32));
  } while (sessions_.count(session.authenticationToken));
  session.name = sessionName.text.substr(0, 255);
  session.channelId = channelId;
  double timeout = requestedTimeout;
  if (!(timeout >= config_.limits.minSessionTimeoutMs))
    timeout = config_.limits.minSessionTimeoutMs;
  timeout = std::min(timeout, config_.limits.maxSessionTimeoutMs);
  session.timeoutMs = timeout;
  session.lastUse = now;

  std::string body;
  BinaryWriter out(body);
  out.writeNodeId(NodeId(0, service::CreateSessionResponse));
  writeResponseHeader(out, header.requestHandle, status::Good);
  out.writeNodeId(session.sessionId);
  out.writeNodeId(session.authenticationToken);
  out.writeDouble(timeout);
  out.writeString(String(randomBytes(32))); // server nonce
  out.writeString(String());                // no certificate
  out.writeInt32(1);
  writeEndpoint(out, chooseUrl(endpointUrl, helloUrl, defaultEndpointUrl(), config_.limits.maxUrlLength));
  out.writeInt32(0); // software certificates
  out.writeString(String());
  out.writeString(String());
  out.writeUInt32(config_.limits.maxMessageSize);
  log(LogLevel::Info, LogCategory::Session, "Session \"" + session.name + "\" created");
  sessions_.emplace(session.authenticationToken, std::move(session));
  return body;
}

std::string ServerCore::activateSession(BinaryReader& in, const RequestHeader& header, uint32_t channelId,
                                        Clock::time_point now) {
  in.readString(); // client signature
  in.readString();
  in.readArray(
      [&] {
        in.readString();
        in.readString();
      },
      8);
  in.readStringArray(); // locales
  ExtensionObject identity = in.readExtensionObject();
  in.readString(); // user token signature
  in.readString();
  in.expectEnd();
  auto it = sessions_.find(header.authenticationToken);
  if (it == sessions_.end())
    return serviceFault(header.requestHandle, status::BadSessionIdInvalid);
  bool anonymous = identity.typeId.isNull() && identity.encoding == 0;
  if (identity.typeId == NodeId(0, service::AnonymousIdentityToken) && identity.encoding == 1) {
    BinaryReader token(identity.body);
    token.readString(); // policy id
    token.expectEnd();
    anonymous = true;
  }
  if (!anonymous) {
    log(LogLevel::Warning, LogCategory::Security,
        "Session \"" + it->second.name + "\": identity token " + identity.typeId.toString() + " refused");
    return serviceFault(header.requestHandle, status::BadIdentityTokenInvalid);
  }
  Session& session = it->second;
  if (session.activated && session.channelId != channelId)
    log(LogLevel::Info, LogCategory::Session, "Session \"" + session.name + "\" moved to another channel");
  session.activated = true;
  session.channelId = channelId;
  session.lastUse = now;
  std::string body;
  BinaryWriter out(body);
  out.writeNodeId(NodeId(0, service::ActivateSessionResponse));
  writeResponseHeader(out, header.requestHandle, status::Good);
  out.writeString(String(randomBytes(32)));
  out.writeInt32(0); // results
  out.writeInt32(0); // diagnostics
  return body;
}

std::string ServerCore::closeSession(BinaryReader& in, const RequestHeader& header, uint32_t channelId) {
  in.readBoolean(); // delete subscriptions: there are none
  in.expectEnd();
  auto it = sessions_.find(header.authenticationToken);
  if (it == sessions_.end())
    return serviceFault(header.requestHandle, status::BadSessionIdInvalid);
  if (it->second.channelId != channelId)
    return serviceFault(header.requestHandle, status::BadSecureChannelIdInvalid);
  log(LogLevel::Info, LogCategory::Session, "Session \"" + it->second.name + "\" closed");
  sessions_.erase(it);
  std::string body;
  BinaryWriter out(body);
  out.writeNodeId(NodeId(0, service::CloseSessionResponse));
  writeResponseHeader(out, header.requestHandle, status::Good);
  return body;
}

namespace {

void writeReferenceDescription(BinaryWriter& out, const ReferenceDescription& r) {
  out.writeNodeId(r.referenceTypeId);
  out.writeBoolean(r.isForward);
  out.writeExpandedNodeId(r.nodeId);
  out.writeQualifiedName(r.browseName);
  out.writeLocalizedText(r.displayName);
  out.writeInt32(r.nodeClass);
  out.writeExpandedNodeId(r.typeDefinition);
}

} // namespace

void ServerCore::writeBrowseResult(BinaryWriter& out, Session& session,
                                   std::vector<ReferenceDescription> refs, size_t perCall,
                                   StatusCode result) {
  if (isBad(result) || refs.size() <= perCall) {
    out.writeUInt32(result);
    out.writeString(String());
    if (isBad(result)) {
      out.writeInt32(0);
      return;
    }
    out.writeInt32(static_cast<int32_t>(refs.size()));
    for (const auto& r : refs)
      writeReferenceDescription(out, r);
    return;
  }
  if (session.continuationPoints.size() >= config_.limits.maxContinuationPoints) {
    out.writeUInt32(status::BadNoContinuationPoints);
    out.writeString(String());
    out.writeInt32(0);
    return;
  }
  ContinuationPoint point;
  point.id = randomBytes(16);
  point.perCall = perCall;
  point.next = perCall;
  out.writeUInt32(status::Good);
  out.writeString(String(point.id));
  out.writeInt32(static_cast<int32_t>(perCall));
  for (size_t i = 0; i < perCall; ++i)
    writeReferenceDescription(out, refs[i]);
  point.references = std::move(refs);
  session.continuationPoints.push_back(std::move(point));
}

std::string ServerCore::browse(BinaryReader& in, const RequestHeader& header, Session& session) {
  NodeId view = in.readNodeId();
  in.readDateTime();
  in.readUInt32(); // view version
  uint32_t maxReferences = in.readUInt32();
  std::vector<BrowseDescription> descriptions;
  in.readArray(
      [&] {
        BrowseDescription d;
        d.nodeId = in.readNodeId();
        int32_t direction = in.readInt32();
        d.direction = direction < 0 ? 3 : static_cast<uint32_t>(direction);
        d.referenceTypeId = in.readNodeId();
        d.includeSubtypes = in.readBoolean();
        d.nodeClassMask = in.readUInt32();
        d.resultMask = in.readUInt32();
        descriptions.push_back(std::move(d));
      },
      16);
  in.expectEnd();
  if (!view.isNull())
    return serviceFault(header.requestHandle, status::BadViewIdUnknown);
  if (descriptions.empty())
    return serviceFault(header.requestHandle, status::BadNothingToDo);
  if (descriptions.size() > config_.limits.maxOperationsPerRequest)
    return serviceFault(header.requestHandle, status::BadTooManyOperations);
  size_t perCall = config_.limits.maxReferencesPerNode;
  if (maxReferences != 0)
    perCall = std::min<size_t>(perCall, maxReferences);
  if (perCall == 0)
    perCall = 1;
  std::string body;
  BinaryWriter out(body);
  out.writeNodeId(NodeId(0, service::BrowseResponse));
  writeResponseHeader(out, header.requestHandle, status::Good);
  out.writeInt32(static_cast<int32_t>(descriptions.size()));
  for (const auto& d : descriptions) {
    std::vector<ReferenceDescription> refs;
    StatusCode result = space_.browse(d, refs);
    writeBrowseResult(out, session, std::move(refs), perCall, result);
  }
  out.writeInt32(0); // diagnostics
  return body;
}

std::string ServerCore::browseNext(BinaryReader& in, const RequestHeader& header, Session& session) {
  bool release = in.readBoolean();
  std::vector<String> points = in.readStringArray();
  in.expectEnd();
  if (points.empty())
    return serviceFault(header.requestHandle, status::BadNothingToDo);
  if (points.size() > config_.limits.maxOperationsPerRequest)
    return serviceFault(header.requestHandle, status::BadTooManyOperations);
  std::string body;
  BinaryWriter out(body);
  out.writeNodeId(NodeId(0, service::BrowseNextResponse));
  writeResponseHeader(out, header.requestHandle, status::Good);
  out.writeInt32(static_cast<int32_t>(points.size()));
  auto& open = session.continuationPoints;
  for (const auto& id : points) {
    auto it =
        std::find_if(open.begin(), open.end(), [&](const ContinuationPoint& p) { return p.id == id.text; });
    if (it == open.end()) {
      out.writeUInt32(status::BadContinuationPointInvalid);
      out.writeString(String());
      out.writeInt32(0);
      continue;
    }
    if (release) {
      open.erase(it);
      out.writeUInt32(status::Good);
      out.writeString(String());
      out.writeInt32(0);
      continue;
    }
    size_t end = std::min(it->references.size(), it->next + it->perCall);
    out.writeUInt32(status::Good);
    bool more = end < it->references.size();
    out.writeString(more ? String(it->id) : String());
    out.writeInt32(static_cast<int32_t>(end - it->next));
    for (size_t i = it->next; i < end; ++i)
      writeReferenceDescription(out, it->references[i]);
    it->next = end;
    if (!more)
      open.erase(it);
  }
  out.writeInt32(0); // diagnostics
  return body;
}

std::string ServerCore::read(BinaryReader& in, const RequestHeader& header) {
  double maxAge = in.readDouble();
  int32_t timestamps = in.readInt32();
  struct ReadValueId {
    NodeId nodeId;
    uint32_t attributeId;
    String indexRange;
    QualifiedName encoding;
  };
  std::vector<ReadValueId> items;
  in.readArray(
      [&] {
        ReadValueId r;
        r.nodeId = in.readNodeId();
        r.attributeId = in.readUInt32();
        r.indexRange = in.readString();
        r.encoding = in.readQualifiedName();
        items.push_back(std::move(r));
      },
      16);
  in.expectEnd();
  if (!(maxAge >= 0))
    return serviceFault(header.requestHandle, status::BadMaxAgeInvalid);
  if (timestamps < 0 || timestamps > 3)
    return serviceFault(header.requestHandle, status::BadTimestampsToReturnInvalid);
  if (items.empty())
    return serviceFault(header.requestHandle, status::BadNothingToDo);
  if (items.size() > config_.limits.maxOperationsPerRequest)
    return serviceFault(header.requestHandle, status::BadTooManyOperations);
  std::string body;
  body.reserve(64 + items.size() * 24);
  BinaryWriter out(body);
  out.writeNodeId(NodeId(0, service::ReadResponse));
  writeResponseHeader(out, header.requestHandle, status::Good);
  out.writeInt32(static_cast<int32_t>(items.size()));
  for (const auto& item : items) {
    const Node* node = space_.find(item.nodeId);
    DataValue value;
    if (!node)
      value = DataValue::bad(status::BadNodeIdUnknown);
    else if (!item.encoding.name.null && !item.encoding.name.text.empty() &&
             !(item.attributeId == attributeValue && item.encoding.ns == 0 &&
               item.encoding.name.text == "Default Binary"))
      value = DataValue::bad(status::BadDataEncodingInvalid);
    else
      value = readAttribute(*node, item.attributeId, item.indexRange, static_cast<uint32_t>(timestamps));
    out.writeDataValue(value);
  }
  out.writeInt32(0); // diagnostics
  return body;
}

DataValue ServerCore::readAttribute(const Node& node, uint32_t attributeId, const String& indexRange,
                                    uint32_t timestamps) {
  using C = NodeClass;
  const C nc = node.nodeClass;
  const bool isType =
      nc == C::ObjectType || nc == C::VariableType || nc == C::ReferenceType || nc == C::DataType;
  const bool hasValue = nc == C::Variable || nc == C::VariableType;
  if (!indexRange.null && !indexRange.text.empty())
    return DataValue::bad(status::BadIndexRangeInvalid); // no value here is read in parts
  DataValue v;
  switch (attributeId) {
  case 1:
    v = DataValue(Variant::scalar(BuiltinType::NodeId, node.id));
    break;
  case 2:
    v = DataValue(Variant::int32(static_cast<int32_t>(nc)));
    break;
  case 3:
    v = DataValue(Variant::scalar(BuiltinType::QualifiedName, node.browseName));
    break;
  case 4:
    v = DataValue(Variant::scalar(BuiltinType::LocalizedText, node.displayName));
    break;
  case 5:
    v = DataValue(Variant::scalar(BuiltinType::LocalizedText, node.description));
    break;
  case 6:
  case 7:
    v = DataValue(Variant::scalar(BuiltinType::UInt32, uint32_t(0)));
    break;
  case 8:
    if (!isType)
      return DataValue::bad(status::BadAttributeIdInvalid);
    v = DataValue(Variant::boolean(node.isAbstract));
    break;
  case 9:
    if (nc != C::ReferenceType)
      return DataValue::bad(status::BadAttributeIdInvalid);
    v = DataValue(Variant::boolean(node.symmetric));
    break;
  case 10:
    if (nc != C::ReferenceType)
      return DataValue::bad(status::BadAttributeIdInvalid);
    v = DataValue(Variant::scalar(BuiltinType::LocalizedText, node.inverseName));
    break;
  case 11:
    if (nc != C::View)
      return DataValue::bad(status::BadAttributeIdInvalid);
    v = DataValue(Variant::boolean(false));
    break;
  case 12:
    if (nc != C::Object && nc != C::View)
      return DataValue::bad(status::BadAttributeIdInvalid);
    v = DataValue(Variant::scalar(BuiltinType::Byte, node.eventNotifier));
    break;
  case attributeValue: {
    if (!hasValue)
      return DataValue::bad(status::BadAttributeIdInvalid);
    if (nc == C::Variable && !(node.accessLevel & access::Read))
      return DataValue::bad(status::BadNotReadable);
    if (node.read) {
      // A callback's exception fails this value only.
      try {
        v = node.read(node.context, node.id);
      } catch (const std::exception& e) {
        log(LogLevel::Error, LogCategory::Server, "Reading " + node.id.toString() + " failed: " + e.what());
        return DataValue::bad(status::BadInternalError);
      }
    } else {
      v = DataValue(node.value);
    }
    if (!node.read && node.value.isEmpty())
      v.hasValue = false;
    // Source timestamps belong to values: the callback's, else the time of the read.
    if ((timestamps == Source || timestamps == Both) && !v.hasSourceTimestamp) {
      v.hasSourceTimestamp = true;
      v.sourceTimestamp = now();
    }
    if (timestamps == Server || timestamps == Neither) {
      v.hasSourceTimestamp = false;
      v.hasSourcePicoseconds = false;
    }
    break;
  }
  case 14:
    if (!hasValue)
      return DataValue::bad(status::BadAttributeIdInvalid);
    v = DataValue(Variant::scalar(BuiltinType::NodeId, node.dataType));
    break;
  case 15:
    if (!hasValue)
      return DataValue::bad(status::BadAttributeIdInvalid);
    v = DataValue(Variant::int32(node.valueRank));
    break;
  case 16: {
    if (!hasValue)
      return DataValue::bad(status::BadAttributeIdInvalid);
    Variant dims;
    dims.type = BuiltinType::UInt32;
    dims.isArray = true;
    for (uint32_t d : node.arrayDimensions)
      dims.values.emplace_back(d);
    v = DataValue(dims);
    break;
  }
  case 17:
  case 18:
    if (nc != C::Variable)
      return DataValue::bad(status::BadAttributeIdInvalid);
    v = DataValue(Variant::scalar(BuiltinType::Byte, node.accessLevel));
    break;
  case 19:
    if (nc != C::Variable)
      return DataValue::bad(status::BadAttributeIdInvalid);
    v = DataValue(Variant::scalar(BuiltinType::Double, node.minimumSamplingInterval));
    break;
  case 20:
    if (nc != C::Variable)
      return DataValue::bad(status::BadAttributeIdInvalid);
    v = DataValue(Variant::boolean(false));
    break;
  case 27:
    if (nc != C::Variable)
      return DataValue::bad(status::BadAttributeIdInvalid);
    v = DataValue(Variant::scalar(BuiltinType::UInt32, uint32_t(node.accessLevel)));
    break;
  default:
    return DataValue::bad(status::BadAttributeIdInvalid);
  }
  if (timestamps == Server || timestamps == Both) {
    v.hasServerTimestamp = true;
    v.serverTimestamp = now();
  } else {
    v.hasServerTimestamp = false;
    v.hasServerPicoseconds = false;
  }
  return v;
}

std::string ServerCore::write(BinaryReader& in, const RequestHeader& header) {
  struct WriteValue {
    NodeId nodeId;
    uint32_t attributeId;
    String indexRange;
    DataValue value;
  };
  std::vector<WriteValue> items;
  in.readArray(
      [&] {
        WriteValue w;
        w.nodeId = in.readNodeId();
        w.attributeId = in.readUInt32();
        w.indexRange = in.readString();
        w.value = in.readDataValue();
        items.push_back(std::move(w));
      },
      10);
  in.expectEnd();
  if (items.empty())
    return serviceFault(header.requestHandle, status::BadNothingToDo);
  if (items.size() > config_.limits.maxOperationsPerRequest)
    return serviceFault(header.requestHandle, status::BadTooManyOperations);
  std::string body;
  BinaryWriter out(body);
  out.writeNodeId(NodeId(0, service::WriteResponse));
  writeResponseHeader(out, header.requestHandle, status::Good);
  out.writeInt32(static_cast<int32_t>(items.size()));
  for (const auto& item : items) {
    const Node* node = space_.find(item.nodeId);
    out.writeUInt32(node ? writeValue(*node, item.attributeId, item.indexRange, item.value)
                         : status::BadNodeIdUnknown);
  }
  out.writeInt32(0); // diagnostics
  return body;
}

StatusCode ServerCore::writeValue(const Node& node, uint32_t attributeId, const String& indexRange,
                                  const DataValue& value) {
  if (attributeId == 0 || attributeId > 27)
    return status::BadAttributeIdInvalid;
  if (attributeId != attributeValue || node.nodeClass != NodeClass::Variable || !node.write ||
      !(node.accessLevel & access::Write))
    return status::BadNotWritable;
  if (!indexRange.null && !indexRange.text.empty())
    return status::BadWriteNotSupported;
  if (!value.hasValue || !value.value.isScalar())
    return status::BadTypeMismatch;
  NodeId valueType(0, static_cast<uint32_t>(value.value.type));
  if (!space_.isSubtypeOf(valueType, node.dataType))
    return status::BadTypeMismatch;
  try {
    return node.write(node.context, node.id, value);
  } catch (const std::exception& e) {
    log(LogLevel::Error, LogCategory::Server, "Writing " + node.id.toString() + " failed: " + e.what());
    return status::BadInternalError;
  }
}

} // namespace tyk::opcua
