/*
 * Samples monitored items into queues and turns the queued values into numbered notification
 * messages for one subscription. Data flows from sample through reported and queueValue into each
 * item's queue, and publish drains the queues into a message that stays available until it is
 * acknowledged or pushed out by newer ones. The cycle method only decides whether a message is
 * due, so its caller has to follow Due::Message with publish, which also resets the keep-alive and
 * lifetime counters. Time is always passed in, and nextDue tells when there is work again.
 */
#include "tyk/opcua/Subscription.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "tyk/opcua/Binary.h"

namespace tyk::opcua {

namespace {

// Type ids in namespace 0 that publish and statusChange put on the extension object they build.
constexpr uint32_t dataChangeNotification = 811;
constexpr uint32_t statusChangeNotification = 820;
// The info bits of a value's status: the info type DataValue with its overflow bit.
constexpr StatusCode overflowBits = 0x0480;

// Keeps fractions of a millisecond down to a microsecond: 0.5 ms becomes 500 µs. The cast needs a
// finite value of moderate size, which setParameters and revise provide by bounding their
// intervals.
std::chrono::microseconds interval(double ms) {
  return std::chrono::microseconds(static_cast<int64_t>(ms * 1000));
}

// Leaves out untouched when it returns false. A bool is arithmetic in C++, so it is excluded by
// name and compared by equality instead of by distance.
bool toDouble(const Scalar& s, double& out) {
  return std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
          out = static_cast<double>(v);
          return true;
        }
        return false;
      },
      s);
}

// Whether two values differ by more than the deadband; values that are no numbers, or arrays
// of another length, always do.
bool beyondDeadband(const Variant& a, const Variant& b, double deadband) {
  if (a.type != b.type || a.isArray != b.isArray || a.values.size() != b.values.size())
    return true;
  for (size_t i = 0; i < a.values.size(); ++i) {
    double x, y;
    // One element that is no number makes equality decide for the whole value, so two equal
    // strings are not a change.
    if (!toDouble(a.values[i], x) || !toDouble(b.values[i], y))
      return !(a == b);
    // Strictly greater: with a deadband of 0.5, going from 10.0 to 10.5 is no change, but to 10.75
    // is.
    if (std::fabs(x - y) > deadband)
      return true;
  }
  return false;
}

// A value without a status counts as Good, so a missing status and an explicit Good compare equal.
StatusCode statusOf(const DataValue& v) { return v.hasStatus ? v.status : status::Good; }

// ORs the bits in, so the severity stays: Good becomes 0x0480, which isGood still accepts.
void markOverflow(DataValue& v) {
  v.hasStatus = true;
  v.status |= overflowBits;
}

// A NotificationMessage: its sequence number, the time, and the notification given, if any.
std::string notificationMessage(uint32_t sequenceNumber, const ExtensionObject* data) {
  std::string message;
  BinaryWriter out(message);
  out.writeUInt32(sequenceNumber);
  out.writeDateTime(now());
  // The length of the notification array, which holds one entry or, in a keep-alive, none.
  out.writeInt32(data ? 1 : 0);
  if (data)
    out.writeExtensionObject(*data);
  return message;
}

} // namespace

Subscription::Subscription(uint32_t id, const Limits& limits, Clock::time_point now)
    : id_(id), limits_(limits), nextPublish_(now) {}

void Subscription::setParameters(double publishingIntervalMs, uint32_t lifetimeCount,
                                 uint32_t maxKeepAliveCount, uint32_t maxNotificationsPerPublish,
                                 Clock::time_point now) {
  double ms = publishingIntervalMs;
  // Written as a negation so that NaN, which fails every comparison, also ends at the minimum.
  if (!(ms >= limits_.minPublishingIntervalMs))
    ms = limits_.minPublishingIntervalMs;
  ms = std::min(ms, limits_.maxPublishingIntervalMs);
  // The lifetime is at least three keep-alive periods, and all of it stays within the bound.
  uint32_t keepAlive =
      std::clamp<uint32_t>(maxKeepAliveCount, 1, std::max<uint32_t>(1, limits_.maxKeepAliveCount));
  // At least 3, so that a third of it still allows a keep-alive count of 1. With 1000 ms and a
  // longest lifetime of 60000 ms this is 60: a requested keep-alive of 30 is cut to 20, if the
  // limits allow that many, and a requested lifetime of 10 is raised to 60.
  double longest = std::max(3.0, std::floor(limits_.maxSubscriptionLifetimeMs / ms));
  // The cap keeps the cast, and three times the keep-alive count below, within 32 bits.
  uint32_t maxLifetime = longest > 4e9 ? 4000000000u : static_cast<uint32_t>(longest);
  keepAlive = std::min(keepAlive, std::max<uint32_t>(1, maxLifetime / 3));
  uint32_t lifetime = std::max(lifetimeCount, 3 * keepAlive);
  lifetime = std::min(lifetime, std::max(maxLifetime, 3 * keepAlive));
  publishingIntervalMs_ = ms;
  maxKeepAliveCount_ = keepAlive;
  lifetimeCount_ = lifetime;
  // Zero means that the client sets no bound, so the server's own applies.
  maxNotifications_ = maxNotificationsPerPublish == 0
                          ? limits_.maxNotificationsPerPublish
                          : std::min(maxNotificationsPerPublish, limits_.maxNotificationsPerPublish);
  nextPublish_ = now + interval(ms);
  keepAliveCounter_ = 0;
  lifetimeCounter_ = 0;
}

// Adjusts the client's wishes in place. A negative sampling interval stands for the publishing
// interval at this moment; a later setParameters does not touch it. NaN ends at the minimum, and a
// queue size of 0 becomes 1, which queueValue relies on.
void Subscription::revise(MonitoringParameters& p) const {
  double ms = p.samplingIntervalMs;
  if (ms < 0)
    ms = publishingIntervalMs_;
  if (!(ms >= limits_.minSamplingIntervalMs))
    ms = limits_.minSamplingIntervalMs;
  p.samplingIntervalMs = std::min(ms, limits_.maxPublishingIntervalMs);
  p.queueSize = std::clamp<uint32_t>(p.queueSize, 1, std::max<uint32_t>(1, limits_.maxQueueSize));
}

// The item is due at once, so the next sample call takes its first value. An item with the same id
// is replaced.
MonitoredItem& Subscription::addItem(MonitoredItem item, Clock::time_point now) {
  item.nextSample = now;
  uint32_t id = item.id;
  return items_[id] = std::move(item);
}

void Subscription::setMode(MonitoredItem& item, MonitoringMode mode, Clock::time_point now) {
  if (mode == item.mode)
    return;
  if (mode == MonitoringMode::Disabled) {
    // Disabling drops values not yet sent; a change between two enabled modes keeps the queue.
    item.queue.clear();
  } else if (item.mode == MonitoringMode::Disabled) {
    // Enabled again: the first sample is reported whatever it holds.
    item.hasLast = false;
    item.nextSample = now;
  }
  item.mode = mode;
}

void Subscription::sample(Clock::time_point now, const Sampler& sampler) {
  for (auto& [id, item] : items_) {
    if (item.mode == MonitoringMode::Disabled || now < item.nextSample)
      continue;
    // Steps from the planned time, not from now, to keep the rhythm, and skips missed samples.
    // With 100 ms and a sample due at 1000, a call at 1030 plans 1100, while a call at 1250 plans
    // 1350.
    item.nextSample += interval(item.parameters.samplingIntervalMs);
    if (item.nextSample <= now)
      item.nextSample = now + interval(item.parameters.samplingIntervalMs);
    DataValue value = sampler(*item.node, item.attributeId);
    if (item.hasLast && !reported(item, value))
      continue;
    // Only a reported value becomes the reference, so slow drift adds up: with a deadband of 1,
    // the samples 10.0, 10.6 and 11.2 report the third. It is copied before queueValue strips
    // timestamps, which reported may need.
    item.last = value;
    item.hasLast = true;
    queueValue(item, std::move(value));
  }
}

// The publishing time counts even with nothing queued, since cycle also drives keep-alives and
// expiry.
Clock::time_point Subscription::nextDue() const {
  Clock::time_point due = nextPublish_;
  for (const auto& [id, item] : items_)
    if (item.mode != MonitoringMode::Disabled)
      due = std::min(due, item.nextSample);
  return due;
}

// The trigger widens the test step by step: 0 looks at the status alone, 1 adds the value and 2
// the source timestamp as well. The deadband applies only for type 1; otherwise any difference in
// value counts.
bool Subscription::reported(const MonitoredItem& item, const DataValue& next) {
  const DataValue& last = item.last;
  const MonitoringParameters& p = item.parameters;
  if (statusOf(last) != statusOf(next))
    return true;
  if (p.trigger == 0)
    return false;
  if (last.hasValue != next.hasValue)
    return true;
  if (p.deadbandType == 1 ? beyondDeadband(last.value, next.value, p.deadband) : !(last.value == next.value))
    return true;
  return p.trigger == 2 &&
         (last.hasSourceTimestamp != next.hasSourceTimestamp || last.sourceTimestamp != next.sourceTimestamp);
}

void Subscription::queueValue(MonitoredItem& item, DataValue value) {
  // 0 keeps only the source time, 1 only the server time, 2 both and 3 neither.
  if (item.timestamps == 1 || item.timestamps == 3) {
    value.hasSourceTimestamp = false;
    value.hasSourcePicoseconds = false;
  }
  if (item.timestamps == 0 || item.timestamps == 3) {
    value.hasServerTimestamp = false;
    value.hasServerPicoseconds = false;
  }
  const uint32_t size = item.parameters.queueSize;
  if (item.queue.size() < size) {
    item.queue.push_back(std::move(value));
    return;
  }
  // Full: a queue of one keeps the newest value without a mark; a longer one marks the value
  // that follows the loss.
  if (size == 1) {
    item.queue.back() = std::move(value);
  } else if (item.parameters.discardOldest) {
    // With size 3 and 1, 2, 3 queued, an arriving 4 leaves 2, 3, 4 with 2 marked; in the other
    // branch it leaves 1, 2, 4 with 4 marked.
    item.queue.erase(item.queue.begin());
    markOverflow(item.queue.front());
    item.queue.push_back(std::move(value));
  } else {
    item.queue.back() = std::move(value);
    markOverflow(item.queue.back());
  }
}

// Items that sample without reporting may hold values, but these do not make a message due.
bool Subscription::hasNotifications() const {
  for (const auto& [id, item] : items_)
    if (item.mode == MonitoringMode::Reporting && !item.queue.empty())
      return true;
  return false;
}

Subscription::Due Subscription::cycle(Clock::time_point now, bool requestQueued) {
  if (now < nextPublish_)
    return Due::Nothing;
  nextPublish_ += interval(publishingIntervalMs_);
  if (nextPublish_ <= now)
    nextPublish_ = now + interval(publishingIntervalMs_);
  // Counts only cycles that find no request waiting; with a lifetime count of 3, the third one
  // expires the subscription unless publish or setParameters resets the counter in between.
  if (!requestQueued && ++lifetimeCounter_ >= lifetimeCount_)
    return Due::Expired;
  bool due = publishingEnabled_ && hasNotifications();
  // The first message goes out at the first cycle even without data, to show that the subscription
  // runs. After that the counter rises only in cycles without notifications; with a maximum of 3,
  // the third sends a keep-alive.
  if (!due)
    due = !messageSent_ || ++keepAliveCounter_ >= maxKeepAliveCount_;
  if (!due)
    return Due::Nothing;
  // Remembers that a message was due while no request waited; publish clears it.
  late_ = !requestQueued;
  return requestQueued ? Due::Message : Due::Nothing;
}

uint32_t Subscription::takeSequenceNumber() {
  uint32_t n = nextSequenceNumber_;
  // Wraps to 1, so 0 is never handed out after the largest number.
  nextSequenceNumber_ = n == UINT32_MAX ? 1 : n + 1;
  return n;
}

Subscription::Message Subscription::publish() {
  late_ = false;
  messageSent_ = true;
  keepAliveCounter_ = 0;
  lifetimeCounter_ = 0;
  Message m;
  if (!publishingEnabled_ || !hasNotifications()) {
    // A keep-alive carries the number the next message will have, and no notification.
    m.keepAlive = true;
    // Read without being taken, so a keep-alive uses up no number and is not stored for
    // retransmission.
    m.sequenceNumber = nextSequenceNumber_;
    m.notificationMessage = notificationMessage(m.sequenceNumber, nullptr);
    return m;
  }
  ExtensionObject data;
  data.typeId = NodeId(0, dataChangeNotification);
  data.encoding = 1;
  BinaryWriter body(data.body);
  body.writeInt32(0); // count, written at the end
  uint32_t count = 0;
  for (auto& [id, item] : items_) {
    if (item.mode != MonitoringMode::Reporting)
      continue;
    size_t taken = 0;
    // Stops at the message's limit; what remains stays queued in order and is announced through
    // more.
    for (; taken < item.queue.size() && count < maxNotifications_; ++taken, ++count) {
      body.writeUInt32(item.parameters.clientHandle);
      body.writeDataValue(item.queue[taken]);
    }
    item.queue.erase(item.queue.begin(), item.queue.begin() + static_cast<std::ptrdiff_t>(taken));
    if (count == maxNotifications_)
      break;
  }
  // Overwrites the placeholder with the count, lowest byte first: 300 becomes 2C 01 00 00.
  for (int i = 0; i < 4; ++i)
    data.body[i] = static_cast<char>(count >> (8 * i));
  body.writeInt32(0); // diagnostics
  m.sequenceNumber = takeSequenceNumber();
  m.notificationMessage = notificationMessage(m.sequenceNumber, &data);
  m.more = hasNotifications();
  retransmissions_.emplace_back(m.sequenceNumber, m.notificationMessage);
  // Drops the oldest messages, acknowledged or not, but always keeps the one just built.
  while (retransmissions_.size() > std::max<uint32_t>(1, limits_.maxRetransmissionQueue))
    retransmissions_.pop_front();
  return m;
}

// Takes a sequence number like a data message but is not stored, so retransmission cannot find it.
std::string Subscription::statusChange(StatusCode status) {
  ExtensionObject data;
  data.typeId = NodeId(0, statusChangeNotification);
  data.encoding = 1;
  BinaryWriter body(data.body);
  body.writeUInt32(status);
  body.writeDiagnosticInfo(DiagnosticInfo());
  return notificationMessage(takeSequenceNumber(), &data);
}

// Gives up the stored copy, so acknowledging the same number twice returns
// BadSequenceNumberUnknown the second time.
StatusCode Subscription::acknowledge(uint32_t sequenceNumber) {
  auto it = std::find_if(retransmissions_.begin(), retransmissions_.end(),
                         [&](const auto& m) { return m.first == sequenceNumber; });
  if (it == retransmissions_.end())
    return status::BadSequenceNumberUnknown;
  retransmissions_.erase(it);
  return status::Good;
}

// Oldest first, which is not ascending order once the numbers have wrapped.
std::vector<uint32_t> Subscription::availableSequenceNumbers() const {
  std::vector<uint32_t> numbers;
  for (const auto& m : retransmissions_)
    numbers.push_back(m.first);
  return numbers;
}

// The pointer leads into the stored messages, so use it before the next publish or acknowledge. It
// is null when the number was never stored, was acknowledged or has been pushed out.
const std::string* Subscription::retransmission(uint32_t sequenceNumber) const {
  for (const auto& m : retransmissions_)
    if (m.first == sequenceNumber)
      return &m.second;
  return nullptr;
}

} // namespace tyk::opcua
