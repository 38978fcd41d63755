/*
 * Plays the robot's side of a connection from a script. Each attempt uses up the next outcome,
 * events go to the open sink or are held until an attempt connects, and outgoing calls are
 * recorded and wake threads waiting for a line. One mutex guards this state and is held while
 * posting, so a sink must not call back into the robot from its post. The sink is a plain pointer
 * and has to outlive the link.
 */
#include "tyk/rovalo/api2/ScriptedRobot.h"

#include <algorithm>

#include "tyk/rovalo/api2/RovaloException.h"

namespace tyk {
namespace rovalo {
namespace api2 {

std::shared_ptr<ScriptedRobot> ScriptedRobot::create(const std::string& name) {
  auto robot = std::make_shared<ScriptedRobot>();
  robot->registerAt("script:" + name);
  return robot;
}

void ScriptedRobot::registerAt(const std::string& address) {
  // shared_from_this works only when a shared_ptr already owns the robot, as create arranges.
  registerBackend(address, shared_from_this());
  std::lock_guard<std::mutex> lock(_mutex);
  _addresses.push_back(address);
}

void ScriptedRobot::unregister() {
  std::vector<std::string> addresses;
  {
    // Swapping the list out lets the registry be called without the lock and leaves a second call
    // nothing to do.
    std::lock_guard<std::mutex> lock(_mutex);
    addresses.swap(_addresses);
  }
  for (const std::string& address : addresses) {
    // An address that another backend has taken over since then keeps its new backend.
    if (backendFor(address).get() == this) {
      registerBackend(address, nullptr);
    }
  }
}

void ScriptedRobot::addOutcome(Outcome outcome, const std::string& text) {
  std::lock_guard<std::mutex> lock(_mutex);
  _outcomes.emplace_back(outcome, text);
}

void ScriptedRobot::queue(Event event) {
  std::lock_guard<std::mutex> lock(_mutex);
  // After an Error or Silence outcome the sink is set but the link is not connected, so events are
  // still held.
  if (_sink && _connected) {
    _sink->post(std::move(event));
  } else {
    _held.push_back(std::move(event));
  }
}

void ScriptedRobot::closeFromRobot() {
  std::lock_guard<std::mutex> lock(_mutex);
  if (_sink) {
    _sink->post(Event::make("Com", "connectionClosedEvent"));
    _sink = nullptr;
    _connected = false;
  }
}

std::vector<Call> ScriptedRobot::calls() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _calls;
}

std::vector<std::string> ScriptedRobot::lines() const {
  std::vector<std::string> out;
  for (const Call& call : calls()) {
    out.push_back(call.toLine());
  }
  return out;
}

void ScriptedRobot::clearCalls() {
  std::lock_guard<std::mutex> lock(_mutex);
  _calls.clear();
}

bool ScriptedRobot::waitForLine(const std::string& line, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(_mutex);
  // Calls recorded before the wait count too; use clearCalls first when only a new one will do.
  return _changed.wait_for(lock, timeout, [&] {
    return std::any_of(_calls.begin(), _calls.end(), [&](const Call& c) { return c.toLine() == line; });
  });
}

int ScriptedRobot::attempts() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _attempts;
}

bool ScriptedRobot::isOpen() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _sink != nullptr;
}

std::string ScriptedRobot::lastAddress() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _lastAddress;
}

void ScriptedRobot::open(const std::string& address, EventSink& sink) {
  std::lock_guard<std::mutex> lock(_mutex);
  ++_attempts;
  _lastAddress = address;
  std::pair<Outcome, std::string> outcome(Outcome::Connect, std::string());
  if (!_outcomes.empty()) {
    outcome = _outcomes.front();
    _outcomes.pop_front();
  }
  if (outcome.first == Outcome::Throw) {
    throw RovaloException(outcome.second);
  }
  _sink = &sink;
  _connected = false;
  if (outcome.first == Outcome::Error) {
    sink.post(Event::make("Com", "errorEvent", {}, outcome.second));
  } else if (outcome.first == Outcome::Connect) {
    // The connected event goes out before the held ones, so the sink sees the link come up first.
    sink.post(Event::make("Com", "connectedEvent"));
    _connected = true;
    for (Event& event : _held) {
      sink.post(std::move(event));
    }
    _held.clear();
  }
}

void ScriptedRobot::close() {
  std::lock_guard<std::mutex> lock(_mutex);
  _sink = nullptr;
  _connected = false;
}

void ScriptedRobot::send(const Call& call) {
  std::lock_guard<std::mutex> lock(_mutex);
  _calls.push_back(call);
  _changed.notify_all();
}

} // namespace api2
} // namespace rovalo
} // namespace tyk
