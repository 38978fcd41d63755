#ifndef TYK_ROVALO_API2_SCRIPTEDROBOT_H
#define TYK_ROVALO_API2_SCRIPTEDROBOT_H

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tyk/rovalo/api2/Backend.h"

namespace tyk {
namespace rovalo {
namespace api2 {

/// A robot played by a test: it queues whatever events the test gives it, decides how each
/// connection attempt ends and records every outgoing call. Safe from any thread.
class ScriptedRobot : public Backend, public std::enable_shared_from_this<ScriptedRobot> {
public:
  enum class Outcome { Connect, Throw, Error, Silence };

  /// A robot registered at "script:" + name.
  static std::shared_ptr<ScriptedRobot> create(const std::string& name);
  ScriptedRobot() = default;

  /// Serves `address` as well.
  void registerAt(const std::string& address);
  /// Removes every registration of this robot.
  void unregister();

  /// How the next attempts end, in turn; once used up, attempts connect. The text goes with Throw
  /// and Error.
  void addOutcome(Outcome outcome, const std::string& text = std::string());
  /// Posts the event at once while a link is open, else when the next attempt connects.
  void queue(Event event);
  /// Ends an open link from the robot's side.
  void closeFromRobot();

  std::vector<Call> calls() const;
  std::vector<std::string> lines() const;
  void clearCalls();
  /// Waits until a call with this line arrived (at most the timeout); true when it did.
  bool waitForLine(const std::string& line, std::chrono::milliseconds timeout) const;
  int attempts() const;
  bool isOpen() const;
  std::string lastAddress() const;

  void open(const std::string& address, EventSink& sink) override;
  void close() override;
  void send(const Call& call) override;

private:
  mutable std::mutex _mutex;
  mutable std::condition_variable _changed;
  std::vector<std::string> _addresses;
  std::deque<std::pair<Outcome, std::string>> _outcomes;
  std::vector<Event> _held;
  std::vector<Call> _calls;
  EventSink* _sink = nullptr;
  bool _connected = false;
  int _attempts = 0;
  std::string _lastAddress;
};

} // namespace api2
} // namespace rovalo
} // namespace tyk

#endif
