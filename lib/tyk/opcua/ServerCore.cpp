/*
 * Answers decoded OPC UA requests from an address space of nodes and from sessions kept in one map
 * under their authentication tokens. A caller opens a channel, sets its responder and hands each
 * request to handleRequest, which returns the encoded response body. An empty body means that a
 * publish request was queued, and its answer goes out through the channel's responder, at once or
 * later. Time enters through tick, which ends idle sessions, fails overdue publish requests,
 * samples monitored items and sends due notifications; nextDue tells when subscriptions need it
 * next. Closing a channel detaches its activated sessions, so that ActivateSession can bind them
 * to a new one.
 */
#include "tyk/opcua/ServerCore.h"

#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

// Marks a template for translation where Qt's own marker is not at hand (this library has no Qt).
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace tyk::opcua {

const char* const securityPolicyNone = "http://opcfoundation.org/UA/SecurityPolicy#None";
const char* const transportProfileBinary =
    "http://opcfoundation.org/UA-Profile/Transport/uatcp-uasc-uabinary";

namespace {

// The one attribute that can be written, monitored with a filter or asked for in a named encoding,
// and the one whose reading may run a node's callback.
constexpr uint32_t attributeValue = 13;
constexpr const char* anonymousPolicyId = "anonymous";

// The numbers are those a client sends, so a request's value may be cast to this type once
// validTimestamps has accepted it.
enum Timestamps : uint32_t { Source = 0, Server = 1, Both = 2, Neither = 3 };

} // namespace

// The table is indexed by the enumerator's number, so its order must follow LogLevel: a level
// inserted there needs its name at the same place here. There is no range check.
const char* logLevelName(LogLevel level) {
  static const char* const names[] = {"trace", "debug", "info", "warning", "error", "fatal"};
  return names[static_cast<int>(level)];
}

// Indexed like logLevelName, in the order of LogCategory. The names are not always the
// enumerators' own: SecureChannel gives "channel".
const char* logCategoryName(LogCategory category) {
  static const char* const names[] = {"network", "channel", "session",  "server",
                                      "client",  "user",    "security", "eventloop"};
  return names[static_cast<int>(category)];
}

// Returns exactly n bytes from the kernel's random source or throws, so a caller never works with
// a partly filled string. Channel ids, session ids, authentication tokens, nonces and continuation
// point ids come from here.
std::string randomBytes(size_t n) {
  std::string bytes(n, '\0');
  size_t filled = 0;
  while (filled < n) {
    // getrandom may deliver fewer bytes than asked for, so each round asks for the rest behind
    // what is filled already.
    ssize_t got = getrandom(&bytes[filled], n - filled, 0);
    if (got < 0) {
      // A signal interrupted the call before it delivered anything: ask again.
      if (errno == EINTR)
        continue;
      throw std::runtime_error(std::string("getrandom failed: ") + std::strerror(errno));
    }
    filled += static_cast<size_t>(got);
  }
  return bytes;
}

// Reads the header that precedes each service's own fields, in wire order. handleRequest calls it
// before it looks at the request type, so that even a fault for an unsupported service can carry
// the client's request handle.
RequestHeader readRequestHeader(BinaryReader& in) {
  RequestHeader h;
  h.authenticationToken = in.readNodeId();
  h.timestamp = in.readDateTime();
  h.requestHandle = in.readUInt32();
  h.returnDiagnostics = in.readUInt32();
  h.auditEntryId = in.readString();
  h.timeoutHint = in.readUInt32();
  // Decoded so that the reader stands at the service's first field afterwards.
  h.additionalHeader = in.readExtensionObject();
  return h;
}

// Writes the header in wire order, stamped with the current time. The request handle is the
// client's own number, given back so that it can match the answer to its request.
void writeResponseHeader(BinaryWriter& out, uint32_t requestHandle, StatusCode serviceResult) {
  out.writeDateTime(now());
  out.writeUInt32(requestHandle);
  out.writeUInt32(serviceResult);
  out.writeByte(0);     // no diagnostics
  out.writeNullArray(); // string table
  out.writeExtensionObject(ExtensionObject());
}

// Builds a whole response for a request that fails as such: the ServiceFault type id and a header
// with the code, with nothing behind it. Failures of single operations go into the results of a
// normal response instead.
std::string serviceFault(uint32_t requestHandle, StatusCode code) {
  std::string body;
  BinaryWriter out(body);
  out.writeNodeId(NodeId(0, service::ServiceFault));
  writeResponseHeader(out, requestHandle, code);
  return body;
}

namespace {

// Starts a response: its type id and header.
BinaryWriter startResponse(std::string& body, uint32_t type, uint32_t requestHandle) {
  // The writer appends to the caller's string, which must outlive it. A second writer made later
  // on the same string goes on behind what this one wrote; startOperations and its callers rely on
  // that.
  BinaryWriter out(body);
  out.writeNodeId(NodeId(0, type));
  writeResponseHeader(out, requestHandle, status::Good);
  return out;
}

// Writes an array of status codes and an empty diagnostics array.
void writeResults(BinaryWriter& out, const std::vector<StatusCode>& results) {
  // The count is written first, then the codes; the closing 0 is the diagnostics array's count.
  out.writeInt32(static_cast<int32_t>(results.size()));
  for (StatusCode r : results)
    out.writeUInt32(r);
  out.writeInt32(0);
}

// A monitored item's parameters as the client asks for them; the filter is decoded apart.
MonitoringParameters readMonitoringParameters(BinaryReader& in, ExtensionObject& filter) {
  // The fields are read in wire order, which puts the filter between the sampling interval and the
  // queue size. It is handed out undecoded, since decodeFilter needs the item's node and attribute
  // to judge it.
  MonitoringParameters p;
  p.clientHandle = in.readUInt32();
  p.samplingIntervalMs = in.readDouble();
  filter = in.readExtensionObject();
  p.queueSize = in.readUInt32();
  p.discardOldest = in.readBoolean();
  return p;
}

// A request's array of operations, each decoded by readOne, which stands last in the request.
template <typename ReadOne> auto readOperations(BinaryReader& in, size_t minElementSize, ReadOne readOne) {
  // The element type is whatever readOne returns. All operations are decoded before the caller
  // acts on the first, so a malformed array leaves nothing half done.
  std::vector<decltype(readOne())> items;
  // minElementSize is a lower bound for one element's encoded bytes. An item to read, for example,
  // takes at least 2 for the node id, 4 for the attribute, 4 for the range and 6 for the encoding
  // name, which makes 16.
  in.readArray([&] { items.push_back(readOne()); }, minElementSize);
  in.expectEnd();
  return items;
}

// Takes the signed number as it was decoded, so that negative ones are refused before a cast to
// unsigned.
bool validTimestamps(int32_t timestamps) { return timestamps >= 0 && timestamps <= 3; }

} // namespace

// port_ is taken from config_ after the argument was moved into it, so config_ must be declared
// before port_ in the class. The find results below are used unchecked: addStandardNodes has to
// run first and has to create each node named here.
ServerCore::ServerCore(ServerConfig config)
    : config_(std::move(config)), port_(config_.port), startTime_(now()) {
  addStandardNodes(space_);
  Node* namespaces = space_.find(NodeId(0, ids::NamespaceArray));
  namespaces->value = Variant::stringArray({"http://opcfoundation.org/UA/", config_.applicationUri});
  Node* servers = space_.find(NodeId(0, ids::ServerArray));
  servers->value = Variant::stringArray({config_.applicationUri});
  // Holds a changing time, so it is built anew at each read. The callback captures this, so the
  // object must stay at its address as long as the node can be read.
  space_.find(NodeId(0, ids::ServerStatus))->read = [this](void*, const NodeId&) {
    return serverStatusValue();
  };
  space_.find(NodeId(0, ids::StartTime))->value = Variant::dateTime(startTime_);
  space_.find(NodeId(0, ids::CurrentTime))->read = [](void*, const NodeId&) {
    return DataValue(Variant::dateTime(now()));
  };
  space_.find(NodeId(0, ids::State))->value = Variant::int32(0); // Running
  ExtensionObject buildInfo;
  buildInfo.typeId = NodeId(0, ids::BuildInfoEncoding);
  buildInfo.encoding = 1;
  // The writer fills the body in place, so the body must be complete before buildInfo goes into
  // the variant below.
  BinaryWriter build(buildInfo.body);
  writeBuildInfo(build);
  space_.find(NodeId(0, ids::BuildInfoVariable))->value =
      Variant::scalar(BuiltinType::ExtensionObject, buildInfo);
  const Limits& l = config_.limits;
  // Publishes a limit as the value of a standard node, so that clients can read what the server
  // accepts. The values are set once, from the configuration given at construction.
  auto setUInt32 = [this](uint32_t id, uint32_t value) {
    space_.find(NodeId(0, id))->value = Variant::scalar(BuiltinType::UInt32, value);
  };
  // One configured limit stands behind all these nodes, because operationCount holds the services
  // to the same number of operations.
  for (uint32_t id :
       {ids::MaxNodesPerRead, ids::MaxNodesPerWrite, ids::MaxNodesPerMethodCall, ids::MaxNodesPerBrowse,
        ids::MaxNodesPerRegisterNodes, ids::MaxNodesPerTranslateBrowsePaths, ids::MaxMonitoredItemsPerCall})
    setUInt32(id, l.maxOperationsPerRequest);
  setUInt32(ids::MaxSessions, l.maxSessions);
  setUInt32(ids::MaxSubscriptionsPerSession, l.maxSubscriptionsPerSession);
  setUInt32(ids::MaxMonitoredItemsPerSubscription, l.maxMonitoredItemsPerSubscription);
  setUInt32(ids::MaxMonitoredItemsQueueSize, l.maxQueueSize);
  space_.find(NodeId(0, ids::MinSupportedSampleRate))->value =
      Variant::scalar(BuiltinType::Double, l.minSamplingIntervalMs);
  // These nodes hold 16-bit values. The limit is capped first, as a plain cast would wrap: 70000
  // would be published as 4464, and with the cap it is 65535. The two nodes given by number get 0.
  for (uint32_t id : {ids::MaxBrowseContinuationPoints, uint32_t(2736), uint32_t(2737)})
    space_.find(NodeId(0, id))->value =
        Variant::scalar(BuiltinType::UInt16, uint16_t(id == ids::MaxBrowseContinuationPoints
                                                          ? std::min<uint32_t>(l.maxContinuationPoints, 65535)
                                                          : 0));
}

// Written in one place for both the build info node and the server status, so that the two agree.
// The constructor calls it, so it may use only members that are initialized by then, here config_
// and startTime_.
void ServerCore::writeBuildInfo(BinaryWriter& out) const {
  out.writeString(config_.applicationUri); // product URI
  out.writeString("");                     // manufacturer
  out.writeString(config_.applicationName);
  out.writeString("1.0");
  out.writeString("1");
  out.writeDateTime(startTime_);
}

// Encodes the status structure by hand in the order of its standard fields: start time, current
// time, state, build info, seconds until shutdown and shutdown reason. The last two are 0 and
// empty.
DataValue ServerCore::serverStatusValue() const {
  ExtensionObject status;
  status.typeId = NodeId(0, ids::ServerStatusDataTypeEncoding);
  // Marks the body as a binary encoded byte string, which is what the writer below puts there.
  status.encoding = 1;
  BinaryWriter out(status.body);
  out.writeDateTime(startTime_);
  out.writeDateTime(now());
  out.writeInt32(0); // Running
  writeBuildInfo(out);
  out.writeUInt32(0);
  out.writeLocalizedText(LocalizedText());
  return DataValue(Variant::scalar(BuiltinType::ExtensionObject, status));
}

// Makes all its checks before it changes the address space, so a refused variable leaves no trace.
// The parent and the three types must exist already, which sets the order in which dependent nodes
// are added.
StatusCode ServerCore::addDataSourceVariable(const DataSourceVariable& v) {
  // The server's namespace array has two entries, 0 and 1, so a node id in a higher namespace
  // would point to no name.
  if (v.nodeId.isNull() || v.nodeId.ns > 1)
    return status::BadNodeIdInvalid;
  if (space_.contains(v.nodeId))
    return status::BadNodeIdExists;
  const Node* parent = space_.find(v.parent);
  if (!parent)
    return status::BadParentNodeIdInvalid;
  // Existing is not enough: the node must be of the right class, or a browse would follow a
  // reference whose type is, say, an object.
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
  // -1 declares a scalar, which fits writeValue: it turns arrays away.
  node.valueRank = -1;
  node.accessLevel = v.accessLevel;
  node.context = v.context;
  node.read = v.read;
  // May be empty. The variable is then read-only for clients, whatever its access level says,
  // because writeValue asks for both.
  node.write = v.write;
  node.sample = v.sample;
  // The node goes in before its references, since these name it by id. It is moved from here on,
  // so the lines below take the ids from v.
  space_.add(std::move(node));
  space_.addReference(v.parent, v.referenceType, v.nodeId);
  space_.addReference(v.nodeId, NodeId(0, ids::HasTypeDefinition), v.typeDefinition);
  return status::Good;
}

// Gives the address to announce when the client named none that can be used: the configured host,
// else the machine's name, else "localhost".
std::string ServerCore::defaultEndpointUrl() const {
  std::string host = config_.customHostName;
  if (host.empty()) {
    // Zeroed, and one byte longer than gethostname is told, so that the name ends with a null even
    // when it was cut to fit.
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

// Trace and debug lines end here, so the logger receives info and up. Without a logger the line is
// dropped.
void ServerCore::log(LogLevel level, LogCategory category, const std::string& text) const {
  if (level < LogLevel::Info || !config_.logger)
    return;
  config_.logger(level, category, text);
}

// A templated line goes to one receiver, not both: the pattern logger where it is set, else the
// plain logger with the finished English text.
void ServerCore::log(LogLevel level, LogCategory category, const LogPattern& line) const {
  if (level < LogLevel::Info)
    return;
  if (config_.patternLogger)
    config_.patternLogger(level, category, line);
  else
    log(level, category, line.text());
}

// Walks the pattern once, so a part that itself contains "%1" is kept as it is. With the parts
// "5", "a" and "4", the pattern "%1 of %3" gives "5 of 4". One digit counts, so "%12" is part 1
// followed by a 2.
std::string LogPattern::text() const {
  std::string result;
  for (const char* c = pattern; *c; ++c) {
    // Looking at c[1] is fine at the last character too, where it is the closing null. A "%"
    // without a digit from 1 to 9 behind it is copied like other text.
    if (c[0] == '%' && c[1] >= '1' && c[1] <= '9') {
      const std::size_t index = static_cast<std::size_t>(c[1] - '1');
      // A number beyond the parts gives nothing rather than an error.
      result += index < parts.size() ? parts[index] : std::string();
      ++c;
    } else {
      result += *c;
    }
  }
  return result;
}

// Returns the new channel's id, or 0 when the limit is reached. 0 is therefore never handed out as
// an id, and a detached session can use it to mean that it has no channel. The peer text is kept
// as the client's identity for the per-client session limit.
uint32_t ServerCore::openChannel(const std::string& peer) {
  if (channels_.size() >= config_.limits.maxSecureChannels)
    return 0;
  for (;;) {
    uint32_t id;
    std::memcpy(&id, randomBytes(4).data(), 4);
    // Draws again on 0 or on an id in use, so that a new channel cannot take over the sessions or
    // the responder of an open one.
    if (id != 0 && !channels_.count(id)) {
      channels_.emplace(id, peer);
      return id;
    }
  }
}

// Forgets the channel, then settles what hung on it. The responder and the channel's queued
// publish requests go first, so that ending a session below does not try to answer on a channel
// that is gone.
void ServerCore::closeChannel(uint32_t channelId) {
  channels_.erase(channelId);
  responders_.erase(channelId);
  for (auto& [token, session] : sessions_) {
    auto& queue = session.publishRequests;
    // These requests are dropped without an answer. Requests that the same session queued on
    // another channel stay.
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [&](const Session::PublishRequest& r) { return r.channelId == channelId; }),
                queue.end());
  }
  // Sessions detached by this one closing share the number, and those of a later closing get a
  // higher one. It orders them when roomForSession looks for the session detached longest.
  ++detachCount_;
  // endSession erases its entry, so the iterator is advanced before the call; erasing from a map
  // leaves the others valid.
  for (auto it = sessions_.begin(); it != sessions_.end();) {
    Session& session = it->second;
    if (session.channelId != channelId) {
      ++it;
    } else if (!session.activated) {
      // A session never activated cannot be taken over by another channel: it goes with its own.
      endSession(it++, "closed with its channel before activation");
    } else {
      // Waits a short while for its client to come back on a new channel.
      session.channelId = 0;
      // The session keeps its subscriptions, and tick goes on sampling and cycling them while it
      // waits. lastUse is left alone, so the waiting time counts from the last request and not
      // from the closing.
      session.detached = true;
      session.detachOrder = detachCount_;
      ++it;
    }
  }
}

// Detached sessions do not count for the channel they came from, as their channel id is 0.
bool ServerCore::hasActivatedSession(uint32_t channelId) const {
  return std::any_of(sessions_.begin(), sessions_.end(), [&](const auto& entry) {
    return entry.second.activated && entry.second.channelId == channelId;
  });
}

// Does everything that depends on time, in a fixed order: idle sessions end first, so that no work
// is spent on them, then each remaining session's overdue requests fail, then its subscriptions
// are sampled and cycled.
void ServerCore::tick(Clock::time_point now) {
  for (auto it = sessions_.begin(); it != sessions_.end();) {
    // Kept in fractional milliseconds, the unit of the timeouts.
    auto idle = std::chrono::duration<double, std::milli>(now - it->second.lastUse).count();
    // Until activated, a session holds its slot for the shortest timeout only; without its
    // channel, for the detached timeout.
    const Session& session = it->second;
    // With a granted timeout of 60000 and the default limits, a session not yet activated lasts
    // 5000 ms, a detached one 30000 and an active one the full 60000. The minimum keeps a session
    // that was granted less than such a limit at its own timeout.
    double timeout = !session.activated ? std::min(session.timeoutMs, config_.limits.minSessionTimeoutMs)
                     : session.detached ? std::min(session.timeoutMs, config_.limits.detachedSessionTimeoutMs)
                                        : session.timeoutMs;
    if (idle <= timeout)
      ++it;
    else if (session.detached)
      endSession(it++, "timed out: its connection closed and no channel activated it again");
    else
      endSession(it++, "timed out");
  }
  // Reads for monitored items, with sampling set so that a node's sample callback is preferred to
  // its read callback. Both timestamps are taken, whatever the item's client asked for.
  auto sampler = [this](const Node& node, uint32_t attributeId) {
    return readAttribute(node, attributeId, String(), Both, true);
  };
  for (auto& [token, session] : sessions_) {
    auto& queue = session.publishRequests;
    for (auto r = queue.begin(); r != queue.end();) {
      // Overdue requests are removed before the subscriptions run, so that a notification is not
      // spent on a request whose client has given up.
      if (r->deadline < now) {
        respond(r->channelId, r->requestId, serviceFault(r->requestHandle, status::BadTimeout));
        r = queue.erase(r);
      } else {
        ++r;
      }
    }
    for (auto it = session.subscriptions.begin(); it != session.subscriptions.end();) {
      Subscription& subscription = it->second;
      // Sampling comes before the cycle, so that a value taken now can still go out with the
      // message that is due now.
      subscription.sample(now, sampler);
      // The queue is looked at anew for each subscription, because an earlier one may have used
      // the last request. With one request and two subscriptions due, the first takes it and the
      // second is told that none is there.
      Subscription::Due due = subscription.cycle(now, !queue.empty());
      if (due == Subscription::Due::Expired) {
        log(LogLevel::Info, LogCategory::Session,
            "Subscription " + std::to_string(it->first) + " of session \"" + session.name +
                "\" expired: no publish requests");
        // The subscription goes, but its closing message is kept with the session, and publish
        // delivers it with the next request that comes.
        session.expired.emplace_back(it->first, subscription.statusChange(status::BadTimeout));
        // A client that never publishes would let these messages pile up, so the oldest is dropped
        // beyond the limit.
        if (session.expired.size() > config_.limits.maxSubscriptionsPerSession)
          session.expired.pop_front();
        it = session.subscriptions.erase(it);
        continue;
      }
      if (due == Subscription::Due::Message)
        answerPublish(session, subscription);
      ++it;
    }
  }
}

// Looks at the subscriptions alone. Session timeouts and publish deadlines are noticed whenever
// tick runs, so the caller's limit bounds how late they can be.
Clock::time_point ServerCore::nextDue(Clock::time_point limit) const {
  Clock::time_point due = limit;
  for (const auto& [token, session] : sessions_)
    for (const auto& [id, subscription] : session.subscriptions)
      due = std::min(due, subscription.nextDue());
  return due;
}

// A second call for the same channel replaces the first responder.
void ServerCore::setResponder(uint32_t channelId, Responder responder) {
  responders_[channelId] = std::move(responder);
}

// Sends an answer outside the normal return path of handleRequest. Without a responder, as after
// closeChannel, the answer is dropped silently.
void ServerCore::respond(uint32_t channelId, uint32_t requestId, std::string body) {
  auto it = responders_.find(channelId);
  if (it != responders_.end())
    it->second(requestId, std::move(body));
}

// Invalidates the iterator and any reference to the session, so callers must not touch either
// afterwards. Its subscriptions and continuation points go with it.
void ServerCore::endSession(std::map<NodeId, Session>::iterator it, const std::string& why) {
  log(LogLevel::Info, LogCategory::Session, "Session \"" + it->second.name + "\" " + why);
  // Must come before the erase: the waiting requests live in the session, and their clients are
  // owed an answer.
  failPublishRequests(it->second, status::BadSessionClosed);
  sessions_.erase(it);
}

// Decides whether one more session may be made and, if so, may end a detached session to make the
// place. It therefore belongs directly before a creation. The limits are tried from narrow to
// wide: connection, client, server.
bool ServerCore::roomForSession(uint32_t channelId, const std::string& client) {
  const Limits& limits = config_.limits;
  size_t onChannel = 0, ofClient = 0;
  auto ownDetached = sessions_.end(), anyDetached = sessions_.end();
  for (auto it = sessions_.begin(); it != sessions_.end(); ++it) {
    const Session& s = it->second;
    // Adds 1 for a match and 0 otherwise. Sessions waiting for a new channel have the id 0 and so
    // weigh on no connection.
    onChannel += s.channelId == channelId;
    // Sessions without a known address all have an empty client text, and so count together as one
    // client.
    if (s.client == client) {
      ++ofClient;
      // Remembers the longest detached session of this client, and the check below that of anyone.
      // One pass finds both, along with the counts.
      if (s.detached && (ownDetached == sessions_.end() || s.detachedBefore(ownDetached->second)))
        ownDetached = it;
    }
    if (s.detached && (anyDetached == sessions_.end() || s.detachedBefore(anyDetached->second)))
      anyDetached = it;
  }
  // The client's address where it has one; the templates are marked for the translations of the
  // caller that shows them (QT_TRANSLATE_NOOP, as Qt's lupdate reads it).
  const bool known = !client.empty();
  if (onChannel >= limits.maxSessionsPerConnection) {
    // Where the address is unknown the template leaves out %2, yet the part keeps its place in the
    // list, so that %3 still means the limit. The same holds for the per-client line below.
    log(LogLevel::Warning, LogCategory::Session,
        LogPattern{known ? QT_TRANSLATE_NOOP("tyk::opcua::ServerCore",
                                             "Session refused: %1 sessions on the connection of client %2 "
                                             "already (at most %3 per connection)")
                         : QT_TRANSLATE_NOOP("tyk::opcua::ServerCore",
                                             "Session refused: %1 sessions on the connection of the client "
                                             "already (at most %3 per connection)"),
                   {std::to_string(onChannel), client, std::to_string(limits.maxSessionsPerConnection)}});
    return false;
  }
  const char* const reclaimed = "ended: its connection had closed, and a new session needed its place";
  // With a limit of 4 and four sessions of this client, one of them detached, that one ends and
  // the new session becomes the fourth. With none detached the new one is refused. Another
  // client's session is not touched here, since that would not lower this client's count.
  if (ofClient >= limits.maxSessionsPerClient) {
    if (ownDetached == sessions_.end()) {
      log(LogLevel::Warning, LogCategory::Session,
          LogPattern{known
                         ? QT_TRANSLATE_NOOP("tyk::opcua::ServerCore",
                                             "Session refused: %1 sessions of client %2 already (at most %3 "
                                             "per client)")
                         : QT_TRANSLATE_NOOP("tyk::opcua::ServerCore",
                                             "Session refused: %1 sessions of the client already (at most "
                                             "%3 per client)"),
                     {std::to_string(ofClient), client, std::to_string(limits.maxSessionsPerClient)}});
      return false;
    }
    // Both iterators may point to the same session, which ends on the next line. Without this the
    // check below could end it a second time through a dead iterator.
    if (anyDetached == ownDetached)
      anyDetached = sessions_.end();
    endSession(ownDetached, reclaimed);
  }
  // The size is taken after the step above, so a place freed there counts here too and no second
  // session has to go.
  if (sessions_.size() >= limits.maxSessions) {
    if (anyDetached == sessions_.end()) {
      log(LogLevel::Warning, LogCategory::Session,
          LogPattern{QT_TRANSLATE_NOOP("tyk::opcua::ServerCore", "Session refused: %1 sessions open already"),
                     {std::to_string(sessions_.size())}});
      return false;
    }
    endSession(anyDetached, reclaimed);
  }
  return true;
}

// Answers each waiting request with a fault and leaves the queue empty. The request is taken out
// before it is answered, so it cannot be answered twice.
void ServerCore::failPublishRequests(Session& session, StatusCode code) {
  while (!session.publishRequests.empty()) {
    Session::PublishRequest r = std::move(session.publishRequests.front());
    session.publishRequests.pop_front();
    respond(r.channelId, r.requestId, serviceFault(r.requestHandle, code));
  }
}

// The limit itself is still allowed: by default 1000 operations pass and 1001 are refused.
StatusCode ServerCore::operationCount(size_t n) const {
  if (n == 0)
    return status::BadNothingToDo;
  return n > config_.limits.maxOperationsPerRequest ? status::BadTooManyOperations : status::Good;
}

// Begins the response of a service that takes an array of operations. On true, the body holds the
// header and, if counted, the number of results, and the caller appends exactly that many. On
// false, the body is a finished fault to return as it is. A reason the caller passes in refused
// wins over a wrong count.
bool ServerCore::startOperations(std::string& body, uint32_t responseType, const RequestHeader& header,
                                 size_t count, StatusCode refused, bool counted) const {
  if (refused == status::Good)
    refused = operationCount(count);
  if (refused != status::Good) {
    body = serviceFault(header.requestHandle, refused);
    return false;
  }
  BinaryWriter out = startResponse(body, responseType, header.requestHandle);
  // UnregisterNodes passes false, as its response has no result array.
  if (counted)
    out.writeInt32(static_cast<int32_t>(count));
  return true;
}

// Finds the session a request speaks for and sets result in each case. The pointer leads into the
// session map and holds until the session ends.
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
  // The token alone is not enough: the request must come over the channel the session is bound to.
  // A detached session has channel 0, so its requests fail here until ActivateSession binds it
  // again.
  if (it->second.channelId != channelId) {
    result = status::BadSecureChannelIdInvalid;
    return nullptr;
  }
  result = status::Good;
  return &it->second;
}

// Works in two steps. The first switch serves what needs no activated session and turns unknown
// types away; the second dispatches the rest once the session is found. Errors in decoding are
// thrown as DecodingError and pass through to the caller.
std::string ServerCore::handleRequest(uint32_t channelId, uint32_t requestType, BinaryReader& in,
                                      Clock::time_point now, const std::string& helloUrl,
                                      uint32_t requestId) {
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
  case service::TranslateBrowsePathsRequest:
  case service::RegisterNodesRequest:
  case service::UnregisterNodesRequest:
  case service::CallRequest:
  case service::CreateSubscriptionRequest:
  case service::ModifySubscriptionRequest:
  case service::SetPublishingModeRequest:
  case service::DeleteSubscriptionsRequest:
  case service::PublishRequest:
  case service::RepublishRequest:
  case service::CreateMonitoredItemsRequest:
  case service::ModifyMonitoredItemsRequest:
  case service::SetMonitoringModeRequest:
  case service::DeleteMonitoredItemsRequest:
    // These need an activated session, which is looked up below.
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
  // Set only after the session was accepted, so that requests with a wrong channel or before
  // activation do not keep it alive. It happens before the service runs, so a request that then
  // fails still counts as use.
  session->lastUse = now;
  switch (requestType) {
  case service::BrowseRequest:
    return browse(in, header, *session);
  case service::BrowseNextRequest:
    return browseNext(in, header, *session);
  case service::ReadRequest:
    return read(in, header);
  case service::WriteRequest:
    return write(in, header);
  case service::TranslateBrowsePathsRequest:
    return translateBrowsePaths(in, header);
  case service::RegisterNodesRequest:
    return registerNodes(in, header, false);
  case service::UnregisterNodesRequest:
    return registerNodes(in, header, true);
  case service::CallRequest:
    return call(in, header, *session);
  case service::CreateSubscriptionRequest:
    return createSubscription(in, header, *session, now);
  case service::ModifySubscriptionRequest:
    return modifySubscription(in, header, *session, now);
  case service::SetPublishingModeRequest:
    return setPublishingMode(in, header, *session);
  case service::DeleteSubscriptionsRequest:
    return deleteSubscriptions(in, header, *session);
  case service::PublishRequest:
    return publish(in, header, *session, channelId, requestId, now);
  case service::RepublishRequest:
    return republish(in, header, *session);
  case service::CreateMonitoredItemsRequest:
    return createMonitoredItems(in, header, *session, now);
  case service::ModifyMonitoredItemsRequest:
    return modifyMonitoredItems(in, header, *session);
  case service::SetMonitoringModeRequest:
    return setMonitoringMode(in, header, *session, now);
  // DeleteMonitoredItems is what remains of the types the first switch lets through. A new type
  // listed there needs its own case here as well, or its request would be decoded as this one.
  default:
    return deleteMonitoredItems(in, header, *session);
  }
}

// Describes the server itself, with the given URL as its single discovery address. FindServers
// sends this alone, and an endpoint description contains it.
void ServerCore::writeApplicationDescription(BinaryWriter& out, const std::string& url) const {
  out.writeString(config_.applicationUri);
  out.writeString(config_.applicationUri); // product URI
  out.writeLocalizedText(LocalizedText{String(), config_.applicationName});
  out.writeInt32(0); // server
  out.writeString(String());
  out.writeString(String());
  out.writeStringArray({String(url)});
}

// Describes the one endpoint the server has, in wire order. GetEndpoints and CreateSession both
// send it, so a client that compares the two finds the same security settings and token policy.
void ServerCore::writeEndpoint(BinaryWriter& out, const std::string& url) const {
  out.writeString(url);
  writeApplicationDescription(out, url);
  out.writeString(String()); // no certificate
  out.writeInt32(1);         // security mode None
  out.writeString(securityPolicyNone);
  out.writeInt32(1); // one user token policy: anonymous
  out.writeString(anonymousPolicyId);
  // Token type 0 is the anonymous one.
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
  // Giving the client's own URL back keeps it reachable for a client that came through another
  // host name or a forwarded port. A URL longer than max is passed over, not cut.
  if (!asked.null && !asked.text.empty() && asked.text.size() <= max)
    return asked.text;
  if (!helloUrl.empty() && helloUrl.size() <= max)
    return helloUrl;
  return fallback;
}
} // namespace

// Needs no session, because clients ask this before they create one.
std::string ServerCore::getEndpoints(BinaryReader& in, const RequestHeader& header) {
  String url = in.readString();
  in.readStringArray(); // locales
  std::vector<String> profiles = in.readStringArray();
  in.expectEnd();
  std::string body;
  BinaryWriter out(body);
  out.writeNodeId(NodeId(0, service::GetEndpointsResponse));
  writeResponseHeader(out, header.requestHandle, status::Good);
  // An empty list means that the client takes any transport profile.
  bool binary = profiles.empty() || std::any_of(profiles.begin(), profiles.end(), [](const String& p) {
                  return p.text == transportProfileBinary;
                });
  // A client that speaks other profiles only gets a good response with no endpoints, not a fault.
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
  // The server knows no server but itself, so a list of wanted URIs either contains its own or
  // leaves the result empty.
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

// Reads the whole request before it changes anything, then makes room, fills the session, encodes
// the answer and stores the session last. The new session cannot be used until ActivateSession has
// accepted it.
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
  auto channel = channels_.find(channelId);
  // Copied as a value, since it is stored with the session and outlives the channel when the
  // session is detached.
  const std::string client = channel == channels_.end() ? std::string() : channel->second;
  // Comes after decoding, because making room may end another client's waiting session, and a
  // malformed request should not cost anyone that.
  if (!roomForSession(channelId, client))
    return serviceFault(header.requestHandle, status::BadTooManySessions);
  Session session;
  Guid guid;
  std::string random = randomBytes(16);
  std::memcpy(guid.data(), random.data(), 16);
  // The session id names the session and is separate from the authentication token, which is the
  // key that gives access to it.
  session.sessionId = NodeId::fromGuid(1, guid);
  // The token is the key in the session map, so it is drawn again if it is taken.
  do {
    session.authenticationToken = NodeId::opaque(0, randomBytes(32));
  } while (sessions_.count(session.authenticationToken));
  session.name = sessionName.text.substr(0, 255);
  session.channelId = channelId;
  session.client = client;
  session.number = ++sessionsMade_;
  double timeout = requestedTimeout;
  // Written as a negated comparison so that NaN also ends at the minimum. By default 1000 becomes
  // 5000 here, and 600000 becomes 300000 below. The client reads the granted value from the
  // response.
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
  // The URL from the request comes first, then the one from the client's hello, then the server's
  // own.
  writeEndpoint(out, chooseUrl(endpointUrl, helloUrl, defaultEndpointUrl(), config_.limits.maxUrlLength));
  out.writeInt32(0); // software certificates
  out.writeString(String());
  out.writeString(String());
  out.writeUInt32(config_.limits.maxMessageSize);
  // The name is logged and the token encoded before the next line moves the session away.
  log(LogLevel::Info, LogCategory::Session, "Session \"" + session.name + "\" created");
  // The map copies the key before it moves the session in, so the token is still whole when it is
  // read from there.
  sessions_.emplace(session.authenticationToken, std::move(session));
  return body;
}

// Binds a session to the channel this request came over. The session is found by its token alone,
// and a different channel is no error: that is how a detached session comes back.
std::string ServerCore::activateSession(BinaryReader& in, const RequestHeader& header, uint32_t channelId,
                                        Clock::time_point now) {
  in.readString(); // client signature
  in.readString();
  // Two strings with 4 length bytes each make 8 the least size of an element.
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
  // A request without an identity token counts as anonymous, just as an explicit anonymous token
  // does.
  bool anonymous = identity.typeId.isNull() && identity.encoding == 0;
  if (identity.typeId == NodeId(0, service::AnonymousIdentityToken) && identity.encoding == 1) {
    BinaryReader token(identity.body);
    token.readString(); // policy id
    token.expectEnd();
    anonymous = true;
  }
  // Refused before the session is changed, so a failed attempt leaves its binding, its state and
  // its idle time as they were.
  if (!anonymous) {
    log(LogLevel::Warning, LogCategory::Security,
        "Session \"" + it->second.name + "\": identity token " + identity.typeId.toString() + " refused");
    return serviceFault(header.requestHandle, status::BadIdentityTokenInvalid);
  }
  Session& session = it->second;
  if (session.activated && session.channelId != channelId)
    log(LogLevel::Info, LogCategory::Session, "Session \"" + session.name + "\" moved to another channel");
  if (session.detached)
    log(LogLevel::Info, LogCategory::Session,
        "Session \"" + session.name + "\" activated again on a new channel");
  // From here on findSession accepts the session's requests on this channel and no other. Publish
  // requests still queued from an earlier channel keep that channel's id and are answered there.
  session.activated = true;
  session.detached = false;
  session.channelId = channelId;
  auto channel = channels_.find(channelId);
  // The session may have moved to another address, so it counts for that client from now on.
  if (channel != channels_.end())
    session.client = channel->second;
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

// Looks the session up itself instead of using findSession, so that one that was never activated
// can be closed too. The channel must still match.
std::string ServerCore::closeSession(BinaryReader& in, const RequestHeader& header, uint32_t channelId) {
  in.readBoolean(); // delete subscriptions: they go in any case, none can be transferred
  in.expectEnd();
  auto it = sessions_.find(header.authenticationToken);
  if (it == sessions_.end())
    return serviceFault(header.requestHandle, status::BadSessionIdInvalid);
  if (it->second.channelId != channelId)
    return serviceFault(header.requestHandle, status::BadSecureChannelIdInvalid);
  // This answers the queued publish requests through the responder, so those faults are on their
  // way before this response is returned.
  endSession(it, "closed");
  std::string body;
  BinaryWriter out(body);
  out.writeNodeId(NodeId(0, service::CloseSessionResponse));
  writeResponseHeader(out, header.requestHandle, status::Good);
  return body;
}

namespace {

// Used for the first part of a browse result and for those browseNext sends later, so that both
// are encoded alike.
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

// Writes one node's result in one of three forms: an error without references, the whole list, or
// a first part with a continuation point. With 2500 references and 1000 per call, this writes 0 to
// 999, and two calls of browseNext bring 1000 to 1999 and 2000 to 2499.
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
  // Without a free continuation point the node gets an error and no references, since a partial
  // list would look complete to the client. The request's other nodes are not affected.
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
  // The list is moved only now, because the loop above still reads from it. The point keeps all
  // references, so its positions count from the start of the list.
  point.references = std::move(refs);
  session.continuationPoints.push_back(std::move(point));
}

std::string ServerCore::browse(BinaryReader& in, const RequestHeader& header, Session& session) {
  NodeId view = in.readNodeId();
  in.readDateTime();
  in.readUInt32(); // view version
  uint32_t maxReferences = in.readUInt32();
  auto descriptions = readOperations(in, 16, [&] {
    BrowseDescription d;
    d.nodeId = in.readNodeId();
    int32_t direction = in.readInt32();
    // The defined directions are 0 to 2, so a negative one becomes 3, which is none of them, and
    // goes to the address space's browse like any other value.
    d.direction = direction < 0 ? 3 : static_cast<uint32_t>(direction);
    d.referenceTypeId = in.readNodeId();
    d.includeSubtypes = in.readBoolean();
    d.nodeClassMask = in.readUInt32();
    d.resultMask = in.readUInt32();
    return d;
  });
  std::string body;
  // Only the null view, the whole address space, is served. Any other view fails the request as a
  // whole.
  if (!startOperations(body, service::BrowseResponse, header, descriptions.size(),
                       view.isNull() ? status::Good : status::BadViewIdUnknown))
    return body;
  BinaryWriter out(body);
  size_t perCall = config_.limits.maxReferencesPerNode;
  // 0 from the client means no limit of its own, so the server's stands; otherwise the smaller of
  // the two counts.
  if (maxReferences != 0)
    perCall = std::min<size_t>(perCall, maxReferences);
  // A step of 0 would let browseNext hand out empty parts without end.
  if (perCall == 0)
    perCall = 1;
  for (const auto& d : descriptions) {
    std::vector<ReferenceDescription> refs;
    StatusCode result = space_.browse(d, refs);
    writeBrowseResult(out, session, std::move(refs), perCall, result);
  }
  out.writeInt32(0); // diagnostics
  return body;
}

// Serves the next part of each continuation point, or releases it. The points belong to the
// session, so an id from another session is unknown here. An id named twice in one request gives
// two successive parts.
std::string ServerCore::browseNext(BinaryReader& in, const RequestHeader& header, Session& session) {
  bool release = in.readBoolean();
  auto points = readOperations(in, 4, [&] { return in.readString(); });
  std::string body;
  if (!startOperations(body, service::BrowseNextResponse, header, points.size()))
    return body;
  BinaryWriter out(body);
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
      // Frees the place for a new point without sending the references that are left.
      open.erase(it);
      out.writeUInt32(status::Good);
      out.writeString(String());
      out.writeInt32(0);
      continue;
    }
    size_t end = std::min(it->references.size(), it->next + it->perCall);
    out.writeUInt32(status::Good);
    bool more = end < it->references.size();
    // The id stays the same from part to part. A null id tells the client that this was the last
    // one.
    out.writeString(more ? String(it->id) : String());
    out.writeInt32(static_cast<int32_t>(end - it->next));
    for (size_t i = it->next; i < end; ++i)
      writeReferenceDescription(out, it->references[i]);
    it->next = end;
    // Removed only after its references are written. The iterator is dead afterwards, and the next
    // round searches anew.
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
  // A braced list is evaluated in its order.
  auto items = readOperations(in, 16, [&] {
    return ReadValueId{in.readNodeId(), in.readUInt32(), in.readString(), in.readQualifiedName()};
  });
  // Negated so that NaN is refused with the negative ages. A valid age has no further effect, as
  // each item is read afresh.
  StatusCode refused = !(maxAge >= 0)                 ? status::BadMaxAgeInvalid
                       : !validTimestamps(timestamps) ? status::BadTimestampsToReturnInvalid
                                                      : status::Good;
  std::string body;
  // A guess at the final size that saves regrowing the string; a body that needs more still grows.
  body.reserve(64 + items.size() * 24);
  if (!startOperations(body, service::ReadResponse, header, items.size(), refused))
    return body;
  BinaryWriter out(body);
  for (const auto& item : items) {
    const Node* node = space_.find(item.nodeId);
    DataValue value;
    // An unknown node or a wrong encoding fails its own item, and the results keep the order of
    // the request. An encoding may be named only for the value attribute, and then only "Default
    // Binary" of namespace 0.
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

// Builds one attribute's value by its standard number; an attribute the node's class does not have
// gives BadAttributeIdInvalid. With sampling set, the node's sample callback is preferred. Early
// returns with a bad status skip the server timestamp that the end of the function sets.
DataValue ServerCore::readAttribute(const Node& node, uint32_t attributeId, const String& indexRange,
                                    uint32_t timestamps, bool sampling) {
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
  // The write masks are 0, since writeValue accepts no attribute but the value.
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
    // Checked for variables alone, because a variable type has no access level.
    if (nc == C::Variable && !(node.accessLevel & access::Read))
      return DataValue::bad(status::BadNotReadable);
    if (node.read) {
      // A callback's exception fails this value only.
      try {
        // A node without a sample callback is sampled through its read callback.
        v = sampling && node.sample ? node.sample(node.context, node.id) : node.read(node.context, node.id);
      } catch (const std::exception& e) {
        log(LogLevel::Error, LogCategory::Server, "Reading " + node.id.toString() + " failed: " + e.what());
        return DataValue::bad(status::BadInternalError);
      }
    } else {
      v = DataValue(node.value);
    }
    // A node that simply holds no value answers without one, rather than with an empty variant.
    // What a callback returned is left as it is.
    if (!node.read && node.value.isEmpty())
      v.hasValue = false;
    // Source timestamps belong to values: the callback's, else the time of the read.
    if ((timestamps == Source || timestamps == Both) && !v.hasSourceTimestamp) {
      v.hasSourceTimestamp = true;
      v.sourceTimestamp = now();
    }
    // A callback may set a source time even when the client asked for none, so it is taken off
    // again, together with the picoseconds that refine it.
    if (timestamps == Timestamps::Server || timestamps == Neither) {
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
    // Marked as an array even when there are no dimensions, so that a scalar variable gives an
    // empty array and not a null value.
    Variant dims;
    dims.type = BuiltinType::UInt32;
    dims.isArray = true;
    for (uint32_t d : node.arrayDimensions)
      dims.values.emplace_back(d);
    v = DataValue(dims);
    break;
  }
  // The access level and the user's access level are the same, as sessions are anonymous and no
  // user has rights of his own.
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
  case 21:
  case 22:
    if (nc != C::Method)
      return DataValue::bad(status::BadAttributeIdInvalid);
    v = DataValue(Variant::boolean(true));
    break;
  // The extended access level is a 32-bit number whose low byte is the plain one.
  case 27:
    if (nc != C::Variable)
      return DataValue::bad(status::BadAttributeIdInvalid);
    v = DataValue(Variant::scalar(BuiltinType::UInt32, uint32_t(node.accessLevel)));
    break;
  default:
    return DataValue::bad(status::BadAttributeIdInvalid);
  }
  // Applies to each attribute that got this far, whereas source timestamps are set for values
  // alone.
  if (timestamps == Timestamps::Server || timestamps == Both) {
    v.hasServerTimestamp = true;
    v.serverTimestamp = now();
  } else {
    v.hasServerTimestamp = false;
    v.hasServerPicoseconds = false;
  }
  return v;
}

// Writes the items one after the other, each with its own status. Writes done before a failing one
// stay in effect.
std::string ServerCore::write(BinaryReader& in, const RequestHeader& header) {
  struct WriteValue {
    NodeId nodeId;
    uint32_t attributeId;
    String indexRange;
    DataValue value;
  };
  auto items = readOperations(in, 10, [&] {
    return WriteValue{in.readNodeId(), in.readUInt32(), in.readString(), in.readDataValue()};
  });
  std::string body;
  if (!startOperations(body, service::WriteResponse, header, items.size()))
    return body;
  BinaryWriter out(body);
  for (const auto& item : items) {
    const Node* node = space_.find(item.nodeId);
    out.writeUInt32(node ? writeValue(*node, item.attributeId, item.indexRange, item.value)
                         : status::BadNodeIdUnknown);
  }
  out.writeInt32(0); // diagnostics
  return body;
}

// Checks from the general to the particular, and runs the callback only when the attribute, the
// access and the type all fit. A callback therefore gets a scalar whose type suits the variable.
StatusCode ServerCore::writeValue(const Node& node, uint32_t attributeId, const String& indexRange,
                                  const DataValue& value) {
  // Numbers outside 1 to 27 are no attributes at all; the others that cannot be written get
  // BadNotWritable below.
  if (attributeId == 0 || attributeId > 27)
    return status::BadAttributeIdInvalid;
  if (attributeId != attributeValue || node.nodeClass != NodeClass::Variable || !node.write ||
      !(node.accessLevel & access::Write))
    return status::BadNotWritable;
  if (!indexRange.null && !indexRange.text.empty())
    return status::BadWriteNotSupported;
  if (!value.hasValue || !value.value.isScalar())
    return status::BadTypeMismatch;
  // Relies on the built-in types having the same numbers as their data type nodes in namespace 0:
  // a Double is type 11 and node i=11. A variable declared with an abstract type thus accepts the
  // types below it.
  NodeId valueType(0, static_cast<uint32_t>(value.value.type));
  if (!space_.isSubtypeOf(valueType, node.dataType))
    return status::BadTypeMismatch;
  try {
    // The callback's status is the item's result, so it can refuse a value for reasons of its own.
    return node.write(node.context, node.id, value);
  } catch (const std::exception& e) {
    log(LogLevel::Error, LogCategory::Server, "Writing " + node.id.toString() + " failed: " + e.what());
    return status::BadInternalError;
  }
}

// Follows each path level by level. It starts with one node, collects the nodes that the next
// element leads to from any of the current ones, and goes on with those. What remains after the
// last element is the result.
std::string ServerCore::translateBrowsePaths(BinaryReader& in, const RequestHeader& header) {
  struct Element {
    NodeId referenceType;
    bool inverse = false;
    bool subtypes = true;
    QualifiedName target;
  };
  struct Path {
    NodeId start;
    std::vector<Element> elements;
  };
  auto paths = readOperations(in, 6, [&] {
    Path p;
    p.start = in.readNodeId();
    in.readArray(
        [&] {
          Element e;
          e.referenceType = in.readNodeId();
          e.inverse = in.readBoolean();
          e.subtypes = in.readBoolean();
          e.target = in.readQualifiedName();
          p.elements.push_back(std::move(e));
        },
        10);
    return p;
  });
  std::string body;
  if (!startOperations(body, service::TranslateBrowsePathsResponse, header, paths.size()))
    return body;
  BinaryWriter out(body);
  for (const Path& p : paths) {
    StatusCode result = status::Good;
    std::vector<const Node*> current;
    if (p.elements.empty())
      result = status::BadNothingToDo;
    else if (const Node* start = space_.find(p.start))
      current.push_back(start);
    else
      result = status::BadNodeIdUnknown;
    // All names are checked before the first step, so a bad one late in the path is reported even
    // when an earlier element would match nothing. It also replaces an unknown start node's
    // status.
    for (const Element& e : p.elements)
      if (e.target.name.null || e.target.name.text.empty())
        result = status::BadBrowseNameInvalid;
    for (size_t i = 0; result == status::Good && i < p.elements.size() && !current.empty(); ++i) {
      const Element& e = p.elements[i];
      std::vector<const Node*> next;
      for (const Node* node : current) {
        for (const Reference& r : node->references) {
          // Equal flags mean the wrong direction: a forward reference when the inverse was asked
          // for, or the other way round.
          if (r.forward == e.inverse)
            continue;
          // A null reference type follows references of any type. Otherwise the type must be the
          // one asked for or, if the client allows it, one below it.
          if (!e.referenceType.isNull() && r.type != e.referenceType &&
              !(e.subtypes && space_.isSubtypeOf(r.type, e.referenceType)))
            continue;
          // A reference may name a node that is not in the address space; it is passed over.
          // Targets reached by several ways are kept once, and those beyond the limit are left
          // out.
          const Node* target = space_.find(r.target);
          if (target && target->browseName.ns == e.target.ns &&
              target->browseName.name.text == e.target.name.text &&
              std::find(next.begin(), next.end(), target) == next.end() &&
              next.size() < config_.limits.maxReferencesPerNode)
            next.push_back(target);
        }
      }
      current = std::move(next);
    }
    if (result == status::Good && current.empty())
      result = status::BadNoMatch;
    out.writeUInt32(result);
    if (result != status::Good) {
      out.writeInt32(0);
      continue;
    }
    out.writeInt32(static_cast<int32_t>(current.size()));
    for (const Node* target : current) {
      out.writeExpandedNodeId(ExpandedNodeId{target->id, String(), 0});
      out.writeUInt32(UINT32_MAX); // the whole path was followed
    }
  }
  out.writeInt32(0); // diagnostics
  return body;
}

// Serves both services, which differ in their response: registering returns the ids and
// unregistering just a header. The ids are not looked up, so an unknown one is reported when it is
// used.
std::string ServerCore::registerNodes(BinaryReader& in, const RequestHeader& header, bool unregister) {
  auto nodes = readOperations(in, 2, [&] { return in.readNodeId(); });
  std::string body;
  if (!startOperations(body, unregister ? service::UnregisterNodesResponse : service::RegisterNodesResponse,
                       header, nodes.size(), status::Good, !unregister))
    return body;
  // Every node is as quick to reach as it gets: registering hands the same ids back.
  BinaryWriter out(body);
  if (!unregister)
    for (const NodeId& id : nodes)
      out.writeNodeId(id);
  return body;
}

// Serves one method, GetMonitoredItems on the server object. It lets a client that lost track ask
// which items a subscription has.
std::string ServerCore::call(BinaryReader& in, const RequestHeader& header, Session& session) {
  struct MethodCall {
    NodeId object;
    NodeId method;
    std::vector<Variant> arguments;
  };
  auto calls = readOperations(in, 8, [&] {
    MethodCall c;
    c.object = in.readNodeId();
    c.method = in.readNodeId();
    in.readArray([&] { c.arguments.push_back(in.readVariant()); }, 1);
    return c;
  });
  std::string body;
  if (!startOperations(body, service::CallResponse, header, calls.size()))
    return body;
  BinaryWriter out(body);
  for (const MethodCall& c : calls) {
    StatusCode result = status::Good;
    std::vector<StatusCode> argumentResults;
    const Node* method = space_.find(c.method);
    const Subscription* subscription = nullptr;
    // The first check that fails decides the status. The last branch may read the argument as a
    // 32-bit number because the one before has made sure of its type.
    if (!space_.contains(c.object))
      result = status::BadNodeIdUnknown;
    else if (!method || method->nodeClass != NodeClass::Method ||
             c.method != NodeId(0, ids::GetMonitoredItems) || c.object != NodeId(0, ids::Server))
      result = status::BadMethodInvalid;
    else if (c.arguments.empty())
      result = status::BadArgumentsMissing;
    else if (c.arguments.size() > 1)
      result = status::BadTooManyArguments;
    else if (!c.arguments[0].isScalar() || c.arguments[0].type != BuiltinType::UInt32) {
      result = status::BadInvalidArgument;
      // Tells the client which argument was wrong, beside the call's own status.
      argumentResults.push_back(status::BadTypeMismatch);
    } else {
      // Searched in the caller's session alone, so another session's subscriptions are reported as
      // unknown.
      auto it = session.subscriptions.find(std::get<uint32_t>(c.arguments[0].values[0]));
      if (it == session.subscriptions.end())
        result = status::BadSubscriptionIdInvalid;
      else
        subscription = &it->second;
    }
    out.writeUInt32(result);
    out.writeInt32(static_cast<int32_t>(argumentResults.size()));
    for (StatusCode r : argumentResults)
      out.writeUInt32(r);
    out.writeInt32(0); // argument diagnostics
    if (!subscription) {
      out.writeInt32(0);
      continue;
    }
    Variant serverHandles, clientHandles;
    // Typed and marked as arrays up front, so that a subscription without items gives two empty
    // arrays and not null values.
    for (Variant* v : {&serverHandles, &clientHandles}) {
      v->type = BuiltinType::UInt32;
      v->isArray = true;
    }
    // Both lists are filled in one pass, so entries at the same position belong to the same item.
    for (const auto& [id, item] : subscription->items()) {
      serverHandles.values.emplace_back(id);
      clientHandles.values.emplace_back(item.parameters.clientHandle);
    }
    out.writeInt32(2);
    out.writeVariant(serverHandles);
    out.writeVariant(clientHandles);
  }
  out.writeInt32(0); // diagnostics
  return body;
}

std::string ServerCore::createSubscription(BinaryReader& in, const RequestHeader& header, Session& session,
                                           Clock::time_point now) {
  double interval = in.readDouble();
  uint32_t lifetime = in.readUInt32();
  uint32_t keepAlive = in.readUInt32();
  uint32_t maxNotifications = in.readUInt32();
  bool enabled = in.readBoolean();
  in.readByte(); // priority: every subscription is served alike
  in.expectEnd();
  // Checked before an id is drawn, so a refusal uses none up.
  if (session.subscriptions.size() >= config_.limits.maxSubscriptionsPerSession)
    return serviceFault(header.requestHandle, status::BadTooManySubscriptions);
  // The counter is shared by all sessions. It skips 0 when it wraps, so 0 is never a
  // subscription's id.
  uint32_t id = nextSubscriptionId_++;
  if (nextSubscriptionId_ == 0)
    nextSubscriptionId_ = 1;
  // Builds the subscription in its place in the map from the id, the limits and the time, with no
  // temporary to move.
  Subscription& subscription = session.subscriptions
                                   .emplace(std::piecewise_construct, std::forward_as_tuple(id),
                                            std::forward_as_tuple(id, config_.limits, now))
                                   .first->second;
  // The client's wishes go in as they came. The response below reads the values back from the
  // subscription, so the client learns what it was granted.
  subscription.setParameters(interval, lifetime, keepAlive, maxNotifications, now);
  subscription.setPublishingEnabled(enabled);
  std::string body;
  BinaryWriter out = startResponse(body, service::CreateSubscriptionResponse, header.requestHandle);
  out.writeUInt32(id);
  out.writeDouble(subscription.publishingIntervalMs());
  out.writeUInt32(subscription.lifetimeCount());
  out.writeUInt32(subscription.maxKeepAliveCount());
  return body;
}

// Changes the parameters in place, so the subscription keeps its items. As on creation, the client
// gets the values now in force and not those it asked for.
std::string ServerCore::modifySubscription(BinaryReader& in, const RequestHeader& header, Session& session,
                                           Clock::time_point now) {
  uint32_t id = in.readUInt32();
  double interval = in.readDouble();
  uint32_t lifetime = in.readUInt32();
  uint32_t keepAlive = in.readUInt32();
  uint32_t maxNotifications = in.readUInt32();
  in.readByte(); // priority
  in.expectEnd();
  auto it = session.subscriptions.find(id);
  if (it == session.subscriptions.end())
    return serviceFault(header.requestHandle, status::BadSubscriptionIdInvalid);
  it->second.setParameters(interval, lifetime, keepAlive, maxNotifications, now);
  std::string body;
  BinaryWriter out = startResponse(body, service::ModifySubscriptionResponse, header.requestHandle);
  out.writeDouble(it->second.publishingIntervalMs());
  out.writeUInt32(it->second.lifetimeCount());
  out.writeUInt32(it->second.maxKeepAliveCount());
  return body;
}

std::string ServerCore::setPublishingMode(BinaryReader& in, const RequestHeader& header, Session& session) {
  bool enabled = in.readBoolean();
  auto ids = readOperations(in, 4, [&] { return in.readUInt32(); });
  std::string body;
  if (!startOperations(body, service::SetPublishingModeResponse, header, ids.size()))
    return body;
  BinaryWriter out(body);
  for (uint32_t id : ids) {
    // An unknown id fails alone and the other subscriptions are still switched.
    auto it = session.subscriptions.find(id);
    if (it != session.subscriptions.end())
      it->second.setPublishingEnabled(enabled);
    out.writeUInt32(it == session.subscriptions.end() ? status::BadSubscriptionIdInvalid : status::Good);
  }
  out.writeInt32(0); // diagnostics
  return body;
}

std::string ServerCore::deleteSubscriptions(BinaryReader& in, const RequestHeader& header, Session& session) {
  auto ids = readOperations(in, 4, [&] { return in.readUInt32(); });
  std::string body;
  if (!startOperations(body, service::DeleteSubscriptionsResponse, header, ids.size()))
    return body;
  BinaryWriter out(body);
  // An id given twice succeeds the first time and is unknown the second.
  for (uint32_t id : ids)
    out.writeUInt32(session.subscriptions.erase(id) ? status::Good : status::BadSubscriptionIdInvalid);
  out.writeInt32(0); // diagnostics
  // Queued publish requests that no subscription is left to answer.
  if (session.subscriptions.empty())
    failPublishRequests(session, status::BadNoSubscription);
  return body;
}

// Usually returns nothing and parks the request until a subscription has something to say. It
// returns a body at once for an error or for the message of an expired subscription.
std::string ServerCore::publish(BinaryReader& in, const RequestHeader& header, Session& session,
                                uint32_t channelId, uint32_t requestId, Clock::time_point now) {
  Session::PublishRequest request;
  in.readArray(
      [&] {
        uint32_t id = in.readUInt32();
        uint32_t sequenceNumber = in.readUInt32();
        auto it = session.subscriptions.find(id);
        // Acknowledgements take effect while they are read, whether or not the request can be
        // queued afterwards. Their results travel with it and go out in its answer.
        request.acknowledgements.push_back(it == session.subscriptions.end()
                                               ? status::BadSubscriptionIdInvalid
                                               : it->second.acknowledge(sequenceNumber));
      },
      8);
  in.expectEnd();
  // Comes before the check for subscriptions, since the expired one may have been the last and its
  // client should still hear of it.
  if (!session.expired.empty()) {
    auto [id, message] = std::move(session.expired.front());
    session.expired.pop_front();
    return publishResponse(header.requestHandle, id, {}, false, message, request.acknowledgements);
  }
  if (session.subscriptions.empty())
    return serviceFault(header.requestHandle, status::BadNoSubscription);
  if (session.publishRequests.size() >= config_.limits.maxPublishRequestsPerSession)
    return serviceFault(header.requestHandle, status::BadTooManyPublishRequests);
  request.channelId = channelId;
  request.requestId = requestId;
  request.requestHandle = header.requestHandle;
  // A hint of 0 sets no limit: the deadline is then the latest time there is, which tick never
  // finds passed.
  request.deadline =
      header.timeoutHint ? now + std::chrono::milliseconds(header.timeoutHint) : Clock::time_point::max();
  session.publishRequests.push_back(std::move(request));
  // A publish request names no subscription, so each one of the session is told that the client is
  // still there.
  for (auto& [id, subscription] : session.subscriptions)
    subscription.requestArrived();
  // A subscription that has waited for a request is answered at once.
  for (auto& [id, subscription] : session.subscriptions)
    if (subscription.late() && !session.publishRequests.empty())
      answerPublish(session, subscription);
  // Empty means that the answer goes through the responder; it may already have gone in the loop
  // above.
  return std::string();
}

// Sends the subscription's messages, one for each waiting request, until it has no more or the
// requests run out. With three messages ready and two requests, two go out, both marked as having
// more to follow, and the third waits.
void ServerCore::answerPublish(Session& session, Subscription& subscription) {
  bool more = true;
  while (more && !session.publishRequests.empty()) {
    Session::PublishRequest request = std::move(session.publishRequests.front());
    session.publishRequests.pop_front();
    // Called before the sequence numbers are listed below, so that the list reflects the state
    // after this message.
    Subscription::Message m = subscription.publish();
    more = m.more;
    respond(request.channelId, request.requestId,
            publishResponse(request.requestHandle, subscription.id(), subscription.availableSequenceNumbers(),
                            m.more, m.notificationMessage, request.acknowledgements));
  }
}

std::string ServerCore::publishResponse(uint32_t requestHandle, uint32_t subscriptionId,
                                        const std::vector<uint32_t>& available, bool more,
                                        const std::string& notificationMessage,
                                        const std::vector<StatusCode>& acknowledgements) {
  std::string body;
  BinaryWriter out = startResponse(body, service::PublishResponse, requestHandle);
  out.writeUInt32(subscriptionId);
  out.writeInt32(static_cast<int32_t>(available.size()));
  for (uint32_t n : available)
    out.writeUInt32(n);
  out.writeBoolean(more);
  // The message comes fully encoded from the subscription and goes in byte for byte, which lets
  // republish send the same bytes again.
  out.writeBytes(notificationMessage.data(), notificationMessage.size());
  writeResults(out, acknowledgements);
  return body;
}

std::string ServerCore::republish(BinaryReader& in, const RequestHeader& header, Session& session) {
  uint32_t id = in.readUInt32();
  uint32_t sequenceNumber = in.readUInt32();
  in.expectEnd();
  auto it = session.subscriptions.find(id);
  if (it == session.subscriptions.end())
    return serviceFault(header.requestHandle, status::BadSubscriptionIdInvalid);
  const std::string* message = it->second.retransmission(sequenceNumber);
  if (!message)
    return serviceFault(header.requestHandle, status::BadMessageNotAvailable);
  std::string body;
  BinaryWriter out = startResponse(body, service::RepublishResponse, header.requestHandle);
  out.writeBytes(message->data(), message->size());
  return body;
}

// Judges an item's filter and puts its settings into p. Without a filter p stays as it was and the
// item is accepted. The node must not be null, as its data type is needed for a deadband.
StatusCode ServerCore::decodeFilter(const ExtensionObject& filter, uint32_t attributeId, const Node* node,
                                    MonitoringParameters& p) const {
  if (filter.typeId.isNull() && filter.encoding == 0)
    return status::Good;
  if (attributeId != attributeValue)
    return status::BadFilterNotAllowed;
  if (filter.typeId != NodeId(0, service::DataChangeFilter) || filter.encoding != 1)
    return status::BadMonitoredItemFilterUnsupported;
  // The filter's bytes are decoded on their own, so that a malformed one fails this item and not
  // the whole request.
  try {
    BinaryReader f(filter.body);
    p.trigger = f.readUInt32();
    p.deadbandType = f.readUInt32();
    p.deadband = f.readDouble();
    f.expectEnd();
  } catch (const DecodingError&) {
    return status::BadMonitoredItemFilterInvalid;
  }
  if (p.trigger > 2 || p.deadbandType > 2)
    return status::BadMonitoredItemFilterInvalid;
  if (p.deadbandType == 2) // percent: needs an engineering-units range, which no variable has here
    return status::BadMonitoredItemFilterUnsupported;
  // An absolute deadband compares differences, so it must be a number that is not negative, which
  // NaN fails too, and the variable's type must be numeric.
  if (p.deadbandType == 1) {
    if (!(p.deadband >= 0))
      return status::BadDeadbandFilterInvalid;
    if (!space_.isSubtypeOf(node->dataType, NodeId(0, 26))) // Number
      return status::BadFilterNotAllowed;
  }
  return status::Good;
}

// Returns null exactly when fault is not good. Callers hand fault to startOperations, which then
// returns false, so the pointer is used only where it is valid. Services without timestamps pass
// 0, which is accepted.
Subscription* ServerCore::itemsSubscription(Session& session, uint32_t id, int32_t timestamps,
                                            StatusCode& fault) const {
  auto it = session.subscriptions.find(id);
  if (it == session.subscriptions.end())
    fault = status::BadSubscriptionIdInvalid;
  else if (!validTimestamps(timestamps))
    fault = status::BadTimestampsToReturnInvalid;
  else
    fault = status::Good;
  return fault == status::Good ? &it->second : nullptr;
}

// Walks through all sessions, so createMonitoredItems calls it once per request and counts on by
// itself.
size_t ServerCore::monitoredItemCount() const {
  size_t n = 0;
  for (const auto& [token, session] : sessions_)
    for (const auto& [id, subscription] : session.subscriptions)
      n += subscription.items().size();
  return n;
}

std::string ServerCore::createMonitoredItems(BinaryReader& in, const RequestHeader& header, Session& session,
                                             Clock::time_point now) {
  uint32_t subscriptionId = in.readUInt32();
  int32_t timestamps = in.readInt32();
  struct Create {
    NodeId nodeId;
    uint32_t attributeId = 0;
    String indexRange;
    QualifiedName encoding;
    int32_t mode = 0;
    MonitoringParameters parameters;
    ExtensionObject filter;
  };
  auto items = readOperations(in, 30, [&] {
    // A braced list is evaluated from left to right, which keeps the wire order. The parameters
    // follow the mode on the wire, so they are read in a separate step afterwards.
    Create c{
        in.readNodeId(), in.readUInt32(), in.readString(), in.readQualifiedName(), in.readInt32(), {}, {}};
    c.parameters = readMonitoringParameters(in, c.filter);
    return c;
  });
  StatusCode fault;
  Subscription* target = itemsSubscription(session, subscriptionId, timestamps, fault);
  std::string body;
  if (!startOperations(body, service::CreateMonitoredItemsResponse, header, items.size(), fault))
    return body;
  BinaryWriter out(body);
  Subscription& subscription = *target;
  size_t total = monitoredItemCount();
  for (Create& c : items) {
    const Node* node = space_.find(c.nodeId);
    StatusCode result = status::Good;
    if (!node) {
      result = status::BadNodeIdUnknown;
    } else if (c.mode < 0 || c.mode > 2) {
      result = status::BadMonitoringModeInvalid;
    } else if (!c.encoding.name.null && !c.encoding.name.text.empty() &&
               !(c.attributeId == attributeValue && c.encoding.ns == 0 &&
                 c.encoding.name.text == "Default Binary")) {
      result = status::BadDataEncodingInvalid;
    } else {
      // The attribute must be one the node has and the client may read.
      DataValue probe = readAttribute(*node, c.attributeId, c.indexRange, Neither, true);
      // Only these errors speak against the item itself. Others, such as a callback that fails
      // just now, may pass, so the item is made and reports them when sampled.
      if (probe.hasStatus &&
          (probe.status == status::BadAttributeIdInvalid || probe.status == status::BadNotReadable ||
           probe.status == status::BadIndexRangeInvalid))
        result = probe.status;
      else
        result = decodeFilter(c.filter, c.attributeId, node, c.parameters);
    }
    // Limits come last, so an item that is wrong in itself is told so. Both counts include the
    // items this request has added so far.
    if (result == status::Good &&
        (subscription.items().size() >= config_.limits.maxMonitoredItemsPerSubscription ||
         total >= config_.limits.maxMonitoredItems))
      result = status::BadTooManyMonitoredItems;
    out.writeUInt32(result);
    if (result != status::Good) {
      // A refused item still takes its full place in the response, with zeros and an empty filter
      // result, so that the client can decode the next one.
      out.writeUInt32(0);
      out.writeDouble(0);
      out.writeUInt32(0);
      out.writeExtensionObject(ExtensionObject());
      continue;
    }
    // Adjusts the parameters in place before they are copied into the item, so the response shows
    // what is really in force.
    subscription.revise(c.parameters);
    MonitoredItem item;
    item.id = nextMonitoredItemId_++;
    if (nextMonitoredItemId_ == 0)
      nextMonitoredItemId_ = 1;
    // The item keeps a pointer and not an id, so the address space must hold its nodes at fixed
    // addresses while items exist, even as variables are added after startup.
    item.node = node;
    item.attributeId = c.attributeId;
    item.timestamps = static_cast<uint32_t>(timestamps);
    item.mode = static_cast<MonitoringMode>(c.mode);
    item.parameters = c.parameters;
    MonitoredItem& added = subscription.addItem(std::move(item), now);
    ++total;
    out.writeUInt32(added.id);
    out.writeDouble(added.parameters.samplingIntervalMs);
    out.writeUInt32(added.parameters.queueSize);
    out.writeExtensionObject(ExtensionObject());
  }
  out.writeInt32(0); // diagnostics
  return body;
}

// Replaces the parameters, the filter and the timestamps of existing items. Node, attribute and
// mode stay, and the filter is judged against the node and attribute the item already has.
std::string ServerCore::modifyMonitoredItems(BinaryReader& in, const RequestHeader& header,
                                             Session& session) {
  uint32_t subscriptionId = in.readUInt32();
  int32_t timestamps = in.readInt32();
  struct Modify {
    uint32_t id = 0;
    MonitoringParameters parameters;
    ExtensionObject filter;
  };
  auto items = readOperations(in, 24, [&] {
    Modify m;
    m.id = in.readUInt32();
    m.parameters = readMonitoringParameters(in, m.filter);
    return m;
  });
  StatusCode fault;
  Subscription* target = itemsSubscription(session, subscriptionId, timestamps, fault);
  std::string body;
  if (!startOperations(body, service::ModifyMonitoredItemsResponse, header, items.size(), fault))
    return body;
  BinaryWriter out(body);
  Subscription& subscription = *target;
  for (Modify& m : items) {
    auto found = subscription.items().find(m.id);
    StatusCode result =
        found == subscription.items().end()
            ? status::BadMonitoredItemIdInvalid
            : decodeFilter(m.filter, found->second.attributeId, found->second.node, m.parameters);
    out.writeUInt32(result);
    if (result != status::Good) {
      out.writeDouble(0);
      out.writeUInt32(0);
      out.writeExtensionObject(ExtensionObject());
      continue;
    }
    MonitoredItem& item = found->second;
    subscription.revise(m.parameters);
    item.parameters = m.parameters;
    item.timestamps = static_cast<uint32_t>(timestamps);
    // A smaller queue takes effect at once and drops the oldest values, which stand in front: with
    // 10 queued and a new size of 4, the first 6 go.
    if (item.queue.size() > item.parameters.queueSize)
      item.queue.erase(item.queue.begin(),
                       item.queue.end() - static_cast<std::ptrdiff_t>(item.parameters.queueSize));
    out.writeDouble(item.parameters.samplingIntervalMs);
    out.writeUInt32(item.parameters.queueSize);
    out.writeExtensionObject(ExtensionObject());
  }
  out.writeInt32(0); // diagnostics
  return body;
}

std::string ServerCore::setMonitoringMode(BinaryReader& in, const RequestHeader& header, Session& session,
                                          Clock::time_point now) {
  uint32_t subscriptionId = in.readUInt32();
  int32_t mode = in.readInt32();
  auto ids = readOperations(in, 4, [&] { return in.readUInt32(); });
  StatusCode fault;
  Subscription* subscription = itemsSubscription(session, subscriptionId, 0, fault);
  // The mode is judged after the count.
  if (subscription && operationCount(ids.size()) == status::Good && (mode < 0 || mode > 2))
    fault = status::BadMonitoringModeInvalid;
  std::string body;
  if (!startOperations(body, service::SetMonitoringModeResponse, header, ids.size(), fault))
    return body;
  BinaryWriter out(body);
  for (uint32_t id : ids) {
    auto found = subscription->items().find(id);
    if (found != subscription->items().end())
      subscription->setMode(found->second, static_cast<MonitoringMode>(mode), now);
    // The iterator is compared again after the mode was set, so changing the mode must not remove
    // items.
    out.writeUInt32(found == subscription->items().end() ? status::BadMonitoredItemIdInvalid : status::Good);
  }
  out.writeInt32(0); // diagnostics
  return body;
}

std::string ServerCore::deleteMonitoredItems(BinaryReader& in, const RequestHeader& header,
                                             Session& session) {
  uint32_t subscriptionId = in.readUInt32();
  auto ids = readOperations(in, 4, [&] { return in.readUInt32(); });
  StatusCode fault;
  Subscription* subscription = itemsSubscription(session, subscriptionId, 0, fault);
  std::string body;
  if (!startOperations(body, service::DeleteMonitoredItemsResponse, header, ids.size(), fault))
    return body;
  BinaryWriter out(body);
  // As with subscriptions, an id named twice is good once and then unknown. The subscription
  // itself stays, even without items.
  for (uint32_t id : ids)
    out.writeUInt32(subscription->items().erase(id) ? status::Good : status::BadMonitoredItemIdInvalid);
  out.writeInt32(0); // diagnostics
  return body;
}

} // namespace tyk::opcua
