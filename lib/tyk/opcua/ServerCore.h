#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tyk/opcua/AddressSpace.h"
#include "tyk/opcua/Binary.h"
#include "tyk/opcua/ServerConfig.h"

namespace tyk::opcua {

using Clock = std::chrono::steady_clock;

// Binary encoding ids of the services' requests and responses.
namespace service {
constexpr uint32_t ServiceFault = 397;
constexpr uint32_t FindServersRequest = 422;
constexpr uint32_t FindServersResponse = 425;
constexpr uint32_t GetEndpointsRequest = 428;
constexpr uint32_t GetEndpointsResponse = 431;
constexpr uint32_t OpenSecureChannelRequest = 446;
constexpr uint32_t OpenSecureChannelResponse = 449;
constexpr uint32_t CloseSecureChannelRequest = 452;
constexpr uint32_t CreateSessionRequest = 461;
constexpr uint32_t CreateSessionResponse = 464;
constexpr uint32_t ActivateSessionRequest = 467;
constexpr uint32_t ActivateSessionResponse = 470;
constexpr uint32_t CloseSessionRequest = 473;
constexpr uint32_t CloseSessionResponse = 476;
constexpr uint32_t BrowseRequest = 527;
constexpr uint32_t BrowseResponse = 530;
constexpr uint32_t BrowseNextRequest = 533;
constexpr uint32_t BrowseNextResponse = 536;
constexpr uint32_t ReadRequest = 631;
constexpr uint32_t ReadResponse = 634;
constexpr uint32_t WriteRequest = 673;
constexpr uint32_t WriteResponse = 676;
constexpr uint32_t AnonymousIdentityToken = 321;
} // namespace service

extern const char* const securityPolicyNone;
extern const char* const transportProfileBinary;

struct RequestHeader {
  NodeId authenticationToken;
  DateTime timestamp = 0;
  uint32_t requestHandle = 0;
  uint32_t returnDiagnostics = 0;
  String auditEntryId;
  uint32_t timeoutHint = 0;
  ExtensionObject additionalHeader;
};
RequestHeader readRequestHeader(BinaryReader& in);
void writeResponseHeader(BinaryWriter& out, uint32_t requestHandle, StatusCode serviceResult);
// A ServiceFault body (type id included) for a request that failed as a whole.
std::string serviceFault(uint32_t requestHandle, StatusCode code);

// Random bytes from the kernel's generator.
std::string randomBytes(size_t n);

// The services and their state (address space, sessions) without sockets: connections hand it
// decoded requests, and the fuzz target drives it without a network.
class ServerCore {
public:
  explicit ServerCore(ServerConfig config);

  const ServerConfig& config() const { return config_; }
  const Limits& limits() const { return config_.limits; }
  AddressSpace& addressSpace() { return space_; }

  StatusCode addDataSourceVariable(const DataSourceVariable& variable);

  void setPort(uint16_t port) { port_ = port; }
  uint16_t port() const { return port_; }
  // opc.tcp://<custom host name, else the machine's>:<port>
  std::string defaultEndpointUrl() const;

  // Logs through the configured logger; lines below info are dropped.
  void log(LogLevel level, LogCategory category, const std::string& text) const;

  // A new secure channel id (random, never 0, not in use), or 0 when the limit is reached.
  uint32_t openChannel();
  void closeChannel(uint32_t channelId);

  // Answers one request that arrived on a channel: returns the response body, type id included.
  // The reader stands after the request's type id.
  std::string handleRequest(uint32_t channelId, uint32_t requestType, BinaryReader& in, Clock::time_point now,
                            const std::string& helloEndpointUrl);

  // Closes sessions whose timeout has passed without a request.
  void tick(Clock::time_point now);

  size_t sessionCount() const { return sessions_.size(); }

private:
  struct ContinuationPoint {
    std::string id;
    std::vector<ReferenceDescription> references;
    size_t next = 0;
    size_t perCall = 0;
  };
  struct Session {
    NodeId sessionId;
    NodeId authenticationToken;
    std::string name;
    uint32_t channelId = 0;
    bool activated = false;
    double timeoutMs = 0;
    Clock::time_point lastUse;
    std::vector<ContinuationPoint> continuationPoints;
  };

  Session* findSession(const RequestHeader& header, uint32_t channelId, StatusCode& result);
  void writeEndpoint(BinaryWriter& out, const std::string& url) const;
  void writeApplicationDescription(BinaryWriter& out, const std::string& url) const;

  std::string getEndpoints(BinaryReader& in, const RequestHeader& header);
  std::string findServers(BinaryReader& in, const RequestHeader& header);
  std::string createSession(BinaryReader& in, const RequestHeader& header, uint32_t channelId,
                            Clock::time_point now, const std::string& helloUrl);
  std::string activateSession(BinaryReader& in, const RequestHeader& header, uint32_t channelId,
                              Clock::time_point now);
  std::string closeSession(BinaryReader& in, const RequestHeader& header, uint32_t channelId);
  std::string browse(BinaryReader& in, const RequestHeader& header, Session& session);
  std::string browseNext(BinaryReader& in, const RequestHeader& header, Session& session);
  std::string read(BinaryReader& in, const RequestHeader& header);
  std::string write(BinaryReader& in, const RequestHeader& header);
  void writeBrowseResult(BinaryWriter& out, Session& session, std::vector<ReferenceDescription> references,
                         size_t perCall, StatusCode status);

  DataValue readAttribute(const Node& node, uint32_t attributeId, const String& indexRange,
                          uint32_t timestamps);
  StatusCode writeValue(const Node& node, uint32_t attributeId, const String& indexRange,
                        const DataValue& value);
  DataValue serverStatusValue() const;

  ServerConfig config_;
  AddressSpace space_;
  uint16_t port_ = 0;
  DateTime startTime_;
  std::map<NodeId, Session> sessions_; // by authentication token
  std::vector<uint32_t> channels_;
};

} // namespace tyk::opcua
