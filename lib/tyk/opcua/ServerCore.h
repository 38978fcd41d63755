#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tyk/opcua/AddressSpace.h"
#include "tyk/opcua/Binary.h"
#include "tyk/opcua/ServerConfig.h"
#include "tyk/opcua/Subscription.h"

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
constexpr uint32_t TranslateBrowsePathsRequest = 554;
constexpr uint32_t TranslateBrowsePathsResponse = 557;
constexpr uint32_t RegisterNodesRequest = 560;
constexpr uint32_t RegisterNodesResponse = 563;
constexpr uint32_t UnregisterNodesRequest = 566;
constexpr uint32_t UnregisterNodesResponse = 569;
constexpr uint32_t CallRequest = 712;
constexpr uint32_t CallResponse = 715;
constexpr uint32_t DataChangeFilter = 724;
constexpr uint32_t CreateMonitoredItemsRequest = 751;
constexpr uint32_t CreateMonitoredItemsResponse = 754;
constexpr uint32_t ModifyMonitoredItemsRequest = 763;
constexpr uint32_t ModifyMonitoredItemsResponse = 766;
constexpr uint32_t SetMonitoringModeRequest = 769;
constexpr uint32_t SetMonitoringModeResponse = 772;
constexpr uint32_t DeleteMonitoredItemsRequest = 781;
constexpr uint32_t DeleteMonitoredItemsResponse = 784;
constexpr uint32_t CreateSubscriptionRequest = 787;
constexpr uint32_t CreateSubscriptionResponse = 790;
constexpr uint32_t ModifySubscriptionRequest = 793;
constexpr uint32_t ModifySubscriptionResponse = 796;
constexpr uint32_t SetPublishingModeRequest = 799;
constexpr uint32_t SetPublishingModeResponse = 802;
constexpr uint32_t PublishRequest = 826;
constexpr uint32_t PublishResponse = 829;
constexpr uint32_t RepublishRequest = 832;
constexpr uint32_t RepublishResponse = 835;
constexpr uint32_t DeleteSubscriptionsRequest = 847;
constexpr uint32_t DeleteSubscriptionsResponse = 850;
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
  // A templated line: to the pattern logger where one is set, else its English to the logger.
  void log(LogLevel level, LogCategory category, const LogPattern& line) const;

  // A new secure channel id (random, never 0, not in use) for a client at the peer address, or 0
  // when the limit is reached.
  uint32_t openChannel(const std::string& peer = std::string());
  void closeChannel(uint32_t channelId);
  // Whether an activated session is bound to the channel now.
  bool hasActivatedSession(uint32_t channelId) const;

  // Answers one request that arrived on a channel: returns the response body, type id included.
  // The reader stands after the request's type id. A Publish request is answered later, through
  // the channel's responder: its answer here is empty.
  std::string handleRequest(uint32_t channelId, uint32_t requestType, BinaryReader& in, Clock::time_point now,
                            const std::string& helloEndpointUrl, uint32_t requestId = 0);
  // Where the answers to a channel's queued requests go (request id, response body).
  using Responder = std::function<void(uint32_t requestId, std::string body)>;
  void setResponder(uint32_t channelId, Responder responder);

  // Closes sessions whose timeout has passed without a request, samples the monitored items
  // and runs the subscriptions' publishing cycles.
  void tick(Clock::time_point now);
  // When tick has work next (a sample or a publishing cycle), at the latest limit.
  Clock::time_point nextDue(Clock::time_point limit) const;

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
    uint32_t channelId = 0; // 0 once its channel has closed
    std::string client;     // the peer address of its channel
    bool activated = false;
    uint64_t number = 0; // in the order sessions were made
    // Since its channel closed, in the order channels closed.
    bool detached = false;
    uint64_t detachOrder = 0;
    // Whether it lost its channel before the other, or with it and was made first.
    bool detachedBefore(const Session& other) const {
      return std::make_pair(detachOrder, number) < std::make_pair(other.detachOrder, other.number);
    }
    double timeoutMs = 0;
    Clock::time_point lastUse;
    std::vector<ContinuationPoint> continuationPoints;
    std::map<uint32_t, Subscription> subscriptions;
    struct PublishRequest {
      uint32_t channelId = 0;
      uint32_t requestId = 0;
      uint32_t requestHandle = 0;
      Clock::time_point deadline; // max: no timeout hint
      std::vector<StatusCode> acknowledgements;
    };
    std::deque<PublishRequest> publishRequests;
    // Subscriptions that expired: their id and the message that tells so, for the next Publish.
    std::deque<std::pair<uint32_t, std::string>> expired;
  };

  Session* findSession(const RequestHeader& header, uint32_t channelId, StatusCode& result);
  // BadNothingToDo for none, BadTooManyOperations over the limit, else Good.
  StatusCode operationCount(size_t n) const;
  // Starts the answer to a request of `count` operations in `body`: a ServiceFault with the fault
  // found in the request's other fields (`refused`), else with the count's fault; else the
  // response's type id and header, then the count of results that follow when `counted`.
  // Returns whether the response goes on.
  bool startOperations(std::string& body, uint32_t responseType, const RequestHeader& header, size_t count,
                       StatusCode refused = status::Good, bool counted = true) const;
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
  std::string translateBrowsePaths(BinaryReader& in, const RequestHeader& header);
  std::string registerNodes(BinaryReader& in, const RequestHeader& header, bool unregister);
  std::string call(BinaryReader& in, const RequestHeader& header, Session& session);
  std::string createSubscription(BinaryReader& in, const RequestHeader& header, Session& session,
                                 Clock::time_point now);
  std::string modifySubscription(BinaryReader& in, const RequestHeader& header, Session& session,
                                 Clock::time_point now);
  std::string setPublishingMode(BinaryReader& in, const RequestHeader& header, Session& session);
  std::string deleteSubscriptions(BinaryReader& in, const RequestHeader& header, Session& session);
  std::string publish(BinaryReader& in, const RequestHeader& header, Session& session, uint32_t channelId,
                      uint32_t requestId, Clock::time_point now);
  std::string republish(BinaryReader& in, const RequestHeader& header, Session& session);
  std::string createMonitoredItems(BinaryReader& in, const RequestHeader& header, Session& session,
                                   Clock::time_point now);
  std::string modifyMonitoredItems(BinaryReader& in, const RequestHeader& header, Session& session);
  std::string setMonitoringMode(BinaryReader& in, const RequestHeader& header, Session& session,
                                Clock::time_point now);
  std::string deleteMonitoredItems(BinaryReader& in, const RequestHeader& header, Session& session);
  // Answers the session's oldest queued publish requests with the subscription's messages: one, or
  // more while notifications are left and requests wait.
  void answerPublish(Session& session, Subscription& subscription);
  static std::string publishResponse(uint32_t requestHandle, uint32_t subscriptionId,
                                     const std::vector<uint32_t>& available, bool more,
                                     const std::string& notificationMessage,
                                     const std::vector<StatusCode>& acknowledgements);
  // Answers every queued publish request of the session with a fault.
  void failPublishRequests(Session& session, StatusCode code);
  void endSession(std::map<NodeId, Session>::iterator it, const std::string& why);
  // Whether a new session of the client on the channel may be made, ending the session detached
  // longest when that makes room; else logs why not.
  bool roomForSession(uint32_t channelId, const std::string& client);
  void respond(uint32_t channelId, uint32_t requestId, std::string body);
  StatusCode decodeFilter(const ExtensionObject& filter, uint32_t attributeId, const Node* node,
                          MonitoringParameters& p) const;
  size_t monitoredItemCount() const;
  // The subscription that a request on monitored items names, when it exists and the request's
  // timestamps are valid; else null, with the fault's code.
  Subscription* itemsSubscription(Session& session, uint32_t id, int32_t timestamps, StatusCode& fault) const;
  void writeBrowseResult(BinaryWriter& out, Session& session, std::vector<ReferenceDescription> references,
                         size_t perCall, StatusCode status);

  DataValue readAttribute(const Node& node, uint32_t attributeId, const String& indexRange,
                          uint32_t timestamps, bool sampling = false);
  StatusCode writeValue(const Node& node, uint32_t attributeId, const String& indexRange,
                        const DataValue& value);
  DataValue serverStatusValue() const;
  void writeBuildInfo(BinaryWriter& out) const;

  ServerConfig config_;
  AddressSpace space_;
  uint16_t port_ = 0;
  DateTime startTime_;
  std::map<NodeId, Session> sessions_;       // by authentication token
  std::map<uint32_t, std::string> channels_; // peer address by channel id
  uint64_t detachCount_ = 0;
  uint64_t sessionsMade_ = 0;
  std::map<uint32_t, Responder> responders_; // by channel
  uint32_t nextSubscriptionId_ = 1;
  uint32_t nextMonitoredItemId_ = 1;
};

} // namespace tyk::opcua
