#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tyk/opcua/Types.h"

namespace tyk::opcua {

enum class LogLevel { Trace, Debug, Info, Warning, Error, Fatal };
enum class LogCategory { Network, SecureChannel, Session, Server, Client, User, Security, EventLoop };

const char* logLevelName(LogLevel level);
const char* logCategoryName(LogCategory category);

// Receives the server's log lines (info and up) and those that callbacks write through
// Server::log. Runs in the thread that calls Server::iterate.
using Logger = std::function<void(LogLevel level, LogCategory category, const std::string& text)>;

// A line the server makes from a template: the template ("%1" ... "%9" for its parts, marked for
// translation in the context "tyk::opcua::ServerCore") and its parts, for a caller that shows the
// line in the user's language.
struct LogPattern {
  const char* pattern = "";
  std::vector<std::string> parts;
  // The line in English: each "%1" ... "%9" replaced by its part.
  std::string text() const;
};
// Receives the server's templated lines instead of the Logger, where it is set.
using PatternLogger = std::function<void(LogLevel level, LogCategory category, const LogPattern& line)>;

// What the server accepts before it refuses; each limit is counted as its name says.
struct Limits {
  uint32_t maxChunkSize = 65536;      // receive and send buffer, bytes
  uint32_t maxMessageSize = 1u << 20; // a request's body across its chunks, bytes
  // One more closes the connection longest without an activated session; when every one has a
  // session, it gets ERR BadTcpServerTooBusy.
  uint32_t maxConnections = 16;
  uint32_t maxSecureChannels = 16;
  uint32_t maxSessions = 16; // one more gets BadTooManySessions
  // So that no client takes every session: one more on a secure channel, or from one peer address
  // (programs on one computer count as one client), gets BadTooManySessions too.
  uint32_t maxSessionsPerConnection = 4;
  uint32_t maxSessionsPerClient = 4;
  // A session whose connection closed waits this long (at most its own timeout, counted from its
  // last request) for its client to activate it on a new channel; before that it gives its place
  // to a new session that would be refused without it, the one detached longest first.
  double detachedSessionTimeoutMs = 30000;
  uint32_t maxOperationsPerRequest = 1000;
  uint32_t maxContinuationPoints = 8;   // per session
  uint32_t maxReferencesPerNode = 1000; // a browse result's size when the client asks for more or for all
  uint32_t maxUrlLength = 4096;
  int maxNestingDepth = 16;
  uint32_t helloTimeoutMs = 10000;  // from accepting to the HEL
  uint32_t chunkTimeoutMs = 10000;  // between the chunks of one request
  size_t maxUnsentBytes = 2u << 20; // to a client that stops reading
  uint32_t minTokenLifetimeMs = 5000;
  uint32_t maxTokenLifetimeMs = 3600000;
  double minSessionTimeoutMs = 5000;
  double maxSessionTimeoutMs = 300000; // the most granted, whatever a client asks for
  // Subscriptions: one more of each is refused with its status code (BadTooManySubscriptions,
  // BadTooManyMonitoredItems, BadTooManyPublishRequests).
  uint32_t maxSubscriptionsPerSession = 16;
  uint32_t maxMonitoredItemsPerSubscription = 2000;
  uint32_t maxMonitoredItems = 20000; // in all sessions together
  uint32_t maxPublishRequestsPerSession = 16;
  uint32_t maxQueueSize = 32;          // values queued per monitored item
  uint32_t maxRetransmissionQueue = 8; // notification messages kept for Republish, per subscription
  uint32_t maxNotificationsPerPublish = 2000;
  double minSamplingIntervalMs = 10; // the fastest a value is sampled: one diagram step
  double minPublishingIntervalMs = 20;
  double maxPublishingIntervalMs = 600000;
  uint32_t maxKeepAliveCount = 1000;
  double maxSubscriptionLifetimeMs = 3600000; // publishing interval times lifetime count
};

struct ServerConfig {
  uint16_t port = 4840;                    // 0 lets the system choose; Server::port() tells
  std::string bindAddress;                 // empty: every local IPv4 and IPv6 address
  std::vector<std::string> allowedClients; // numeric addresses; empty: any
  std::string applicationUri = "urn:tyk:opcua:server";
  std::string applicationName = "OPC UA Server";
  std::string customHostName; // host in the URLs the server announces; empty: the machine's name
  Logger logger;
  PatternLogger patternLogger; // optional: the templated lines whole; the others still go to logger
  Limits limits;
};

} // namespace tyk::opcua
