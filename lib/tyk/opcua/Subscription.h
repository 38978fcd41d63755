#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tyk/opcua/AddressSpace.h"
#include "tyk/opcua/ServerConfig.h"

namespace tyk::opcua {

using Clock = std::chrono::steady_clock;

enum class MonitoringMode : int32_t { Disabled = 0, Sampling = 1, Reporting = 2 };

// What a client asks of a monitored item, revised by Subscription::revise.
struct MonitoringParameters {
  uint32_t clientHandle = 0;
  double samplingIntervalMs = -1; // -1: the publishing interval
  uint32_t queueSize = 1;
  bool discardOldest = true;
  // The data change filter: trigger 0 Status, 1 StatusValue, 2 StatusValueTimestamp; deadband
  // type 0 none, 1 absolute.
  uint32_t trigger = 1;
  uint32_t deadbandType = 0;
  double deadband = 0;
};

struct MonitoredItem {
  uint32_t id = 0;
  const Node* node = nullptr;
  uint32_t attributeId = 13;
  uint32_t timestamps = 0; // TimestampsToReturn
  MonitoringMode mode = MonitoringMode::Reporting;
  MonitoringParameters parameters;
  Clock::time_point nextSample;
  bool hasLast = false; // the next sample is queued whatever it holds
  DataValue last;
  std::vector<DataValue> queue; // oldest first; short, so a vector costs less than a deque
};

// One subscription: its monitored items with their sampling and queues, and the publishing
// state (counters, sequence numbers, messages kept for Republish). It answers no request itself:
// the server decodes the services and delivers what publish() returns.
class Subscription {
public:
  // Reads one attribute of a node for a sample, timestamps Both.
  using Sampler = std::function<DataValue(const Node& node, uint32_t attributeId)>;

  Subscription(uint32_t id, const Limits& limits, Clock::time_point now);

  uint32_t id() const { return id_; }
  // Revises and takes the publishing parameters (create and modify).
  void setParameters(double publishingIntervalMs, uint32_t lifetimeCount, uint32_t maxKeepAliveCount,
                     uint32_t maxNotificationsPerPublish, Clock::time_point now);
  double publishingIntervalMs() const { return publishingIntervalMs_; }
  uint32_t lifetimeCount() const { return lifetimeCount_; }
  uint32_t maxKeepAliveCount() const { return maxKeepAliveCount_; }
  void setPublishingEnabled(bool enabled) { publishingEnabled_ = enabled; }
  bool publishingEnabled() const { return publishingEnabled_; }

  // Revises a monitored item's sampling interval and queue size into the server's bounds.
  void revise(MonitoringParameters& p) const;
  std::map<uint32_t, MonitoredItem>& items() { return items_; }
  const std::map<uint32_t, MonitoredItem>& items() const { return items_; }
  MonitoredItem& addItem(MonitoredItem item, Clock::time_point now);
  void setMode(MonitoredItem& item, MonitoringMode mode, Clock::time_point now);

  // Takes the samples that are due.
  void sample(Clock::time_point now, const Sampler& sampler);
  Clock::time_point nextDue() const;

  // One publishing cycle, when its time has come: whether a message is due (notifications or a
  // keep-alive) for the queued publish request, or the lifetime ran out without requests.
  enum class Due { Nothing, Message, Expired };
  Due cycle(Clock::time_point now, bool requestQueued);
  // A message for one publish request: notifications (NotificationMessage bytes, kept for
  // Republish) or a keep-alive; more tells whether notifications are left for another.
  struct Message {
    std::string notificationMessage; // sequence number, publish time, notification data
    uint32_t sequenceNumber = 0;
    bool keepAlive = false;
    bool more = false;
  };
  Message publish();
  // The message that tells the client its subscription ended (a StatusChangeNotification).
  std::string statusChange(StatusCode status);
  // Whether a message waits for a publish request (notifications, or a keep-alive that fell due).
  bool late() const { return late_; }
  bool hasNotifications() const;
  void requestArrived() { lifetimeCounter_ = 0; }

  // Acknowledged messages leave the retransmission queue.
  StatusCode acknowledge(uint32_t sequenceNumber);
  std::vector<uint32_t> availableSequenceNumbers() const;
  const std::string* retransmission(uint32_t sequenceNumber) const;

  // Whether the change from last to next is reported under the item's filter.
  static bool reported(const MonitoredItem& item, const DataValue& next);

private:
  void queueValue(MonitoredItem& item, DataValue value);
  uint32_t takeSequenceNumber();

  uint32_t id_;
  const Limits& limits_;
  double publishingIntervalMs_ = 0;
  uint32_t lifetimeCount_ = 0;
  uint32_t maxKeepAliveCount_ = 0;
  uint32_t maxNotifications_ = 0;
  bool publishingEnabled_ = true;
  Clock::time_point nextPublish_;
  uint32_t keepAliveCounter_ = 0;
  uint32_t lifetimeCounter_ = 0;
  bool messageSent_ = false;
  bool late_ = false;
  uint32_t nextSequenceNumber_ = 1;
  std::map<uint32_t, MonitoredItem> items_;
  std::deque<std::pair<uint32_t, std::string>> retransmissions_;
};

} // namespace tyk::opcua
