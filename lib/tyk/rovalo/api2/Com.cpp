/*
 * Keeps a process-wide table of connections and runs each one from connection attempt to closing.
 * Calls go straight to the backend under _backendMutex, while events coming back are queued by
 * post and wait until a processing call picks them out and delivers them on its own thread, first
 * to the connection's own handlers and then to the bound channels. The connection state follows
 * delivery, so a link counts as connected only once its connectedEvent has been processed. Where
 * locks nest, _backendMutex is taken before _queueMutex.
 */
#include "tyk/rovalo/api2/Com.h"

#include <algorithm>

#include "tyk/rovalo/api2/Channel.h"
#include "tyk/rovalo/api2/RovaloException.h"

namespace tyk {
namespace rovalo {
namespace api2 {

namespace {

// Both live until the process ends, never destroyed: a channel or a connection that a static
// object owns is taken apart at exit, after function-local statics made earlier are gone.
std::mutex& comsMutex() {
  static std::mutex& m = *new std::mutex;
  return m;
}

std::map<ComId, Com*>& coms() {
  static std::map<ComId, Com*>& c = *new std::map<ComId, Com*>;
  return c;
}

std::atomic<long long>& attemptTimeoutMs() {
  static std::atomic<long long> t{10000};
  return t;
}

ComId nextId() {
  // Counting starts at 1, which leaves 0 free as the id that unbinds a channel.
  static std::atomic<ComId> next{1};
  return next++;
}

} // namespace

Com::Com(const std::string&, bool, bool) : _id(nextId()) {
  std::lock_guard<std::mutex> lock(comsMutex());
  coms()[_id] = this;
}

// The order matters: leaving the table first stops new lookups, closing the backend comes while
// the queue it posts to still exists, and clearing the channels' pointers last keeps them from
// detaching from a destroyed object.
Com::~Com() {
  {
    std::lock_guard<std::mutex> lock(comsMutex());
    coms().erase(_id);
  }
  {
    std::lock_guard<std::mutex> lock(_backendMutex);
    if (_backend) {
      _backend->close();
      _backend.reset();
    }
  }
  std::lock_guard<std::recursive_mutex> lock(_channelMutex);
  for (Channel* channel : _channels) {
    channel->_com.store(nullptr);
  }
}

Com* Com::find(ComId id) {
  std::lock_guard<std::mutex> lock(comsMutex());
  const auto it = coms().find(id);
  return it == coms().end() ? nullptr : it->second;
}

// Shared by all connections and read when an attempt starts, so an attempt already running keeps
// its deadline.
void Com::setAttemptTimeout(std::chrono::milliseconds timeout) { attemptTimeoutMs().store(timeout.count()); }

void Com::setAddress(const std::string& address) {
  std::lock_guard<std::mutex> lock(_addressMutex);
  _address = address;
}

std::string Com::address() const {
  std::lock_guard<std::mutex> lock(_addressMutex);
  return _address;
}

void Com::setWorldFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(_addressMutex);
  _worldFolder = folder;
}

std::shared_ptr<Backend> Com::currentBackend() {
  std::lock_guard<std::mutex> lock(_backendMutex);
  return _backend;
}

bool Com::simulatorSnapshot(ComId id, SimulatorSnapshot& out, std::uint64_t trailEpoch,
                            std::size_t trailFrom) {
  std::shared_ptr<Backend> backend;
  {
    // Held while the backend is taken, so the connection cannot go away meanwhile.
    std::lock_guard<std::mutex> lock(comsMutex());
    const auto it = coms().find(id);
    if (it == coms().end() || !it->second->isConnected()) {
      return false;
    }
    // The shared pointer keeps the backend alive after both locks are released, so a slow snapshot
    // holds up neither the table nor the connection.
    backend = it->second->currentBackend();
  }
  return backend && backend->snapshot(out, trailEpoch, trailFrom);
}

void Com::clearSimulatorTrail(ComId id) {
  std::shared_ptr<Backend> backend;
  {
    std::lock_guard<std::mutex> lock(comsMutex());
    const auto it = coms().find(id);
    if (it != coms().end()) {
      backend = it->second->currentBackend();
    }
  }
  if (backend) {
    backend->clearTrail();
  }
}

void Com::connectToServer(bool) {
  const std::string target = address();
  std::string folder;
  {
    std::lock_guard<std::mutex> lock(_addressMutex);
    folder = _worldFolder;
  }
  std::lock_guard<std::mutex> lock(_backendMutex);
  // A previous link is closed before the queue is emptied, so that its leftover events do not
  // reach the new attempt. No connectionClosedEvent is queued for it.
  if (_backend) {
    _backend->close();
    _backend.reset();
  }
  {
    std::lock_guard<std::mutex> queueLock(_queueMutex);
    _pending.clear();
    _latest.clear();
  }
  // Reset before the lookup, so an unknown address throws with the connection idle and no backend.
  _state.store(Idle);
  _simulator.store(false);
  std::shared_ptr<Backend> backend = backendFor(target, folder);
  if (!backend) {
    throw RovaloException(
        TYK_MESSAGE("tyk::rovalo::api2::Com", "No robot is known at the address \"%1\"").arg(target));
  }
  // Set before open, because deliver drops a connectedEvent that arrives in any other state.
  _state.store(Connecting);
  _deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(attemptTimeoutMs().load());
  try {
    backend->open(target, *this);
  } catch (...) {
    _state.store(Idle);
    backend->close();
    throw;
  }
  _backend = backend;
  _simulator.store(backend->isSimulator());
}

void Com::disconnectFromServer() {
  bool wasOpen = false;
  {
    std::lock_guard<std::mutex> lock(_backendMutex);
    if (_backend) {
      _backend->close();
      _backend.reset();
      wasOpen = true;
    }
    _state.store(Idle);
    _simulator.store(false);
  }
  std::lock_guard<std::mutex> queueLock(_queueMutex);
  _pending.clear();
  _latest.clear();
  if (wasOpen) {
    // Queued directly, since post would lock _queueMutex a second time. It comes after the
    // clearing, so it is the only event left, and it is added only if there was a backend to
    // close.
    _pending.push_back(Event::make("Com", "connectionClosedEvent"));
  }
}

void Com::send(const Call& call) {
  std::lock_guard<std::mutex> lock(_backendMutex);
  if (_backend) {
    _backend->send(call);
  }
}

// Discrete events line up in order; a reading overwrites the waiting one with the same channel,
// number and name and keeps its place. Readings A1, B1, A2 leave A2, B1. The stored iterators stay
// valid because a list does not move its elements.
void Com::post(Event event) {
  std::lock_guard<std::mutex> lock(_queueMutex);
  if (event.isDiscrete()) {
    _pending.push_back(std::move(event));
    return;
  }
  auto key = std::make_tuple(event.channel, event.number, event.name);
  const auto it = _latest.find(key);
  if (it != _latest.end()) {
    *it->second = std::move(event);
  } else {
    _pending.push_back(std::move(event));
    _latest.emplace(std::move(key), std::prev(_pending.end()));
  }
}

void Com::processEvents() { process(All); }
void Com::processComEvents() { process(OnlyCom); }
void Com::processPowerButtonEvents() { process(OnlyPowerButton); }
void Com::processChargerEvents() { process(OnlyCharger); }
void Com::processDorazoz4Events() { process(OnlyFleet); }

void Com::process(Selection selection) {
  std::vector<Event> ready;
  {
    std::lock_guard<std::mutex> lock(_backendMutex);
    // One lock-step tick per full processing call, none for the group calls of the idle timer.
    if (_backend && selection == All) {
      _backend->process();
    }
    // The deadline is checked only here, so an attempt times out at the first full or Com
    // processing call after it, not by itself. The error queued below is delivered by this same
    // call.
    if (_state.load() == Connecting && std::chrono::steady_clock::now() >= _deadline &&
        (selection == All || selection == OnlyCom)) {
      _state.store(Idle);
      if (_backend) {
        _backend->close();
        _backend.reset();
      }
      _simulator.store(false);
      std::lock_guard<std::mutex> queueLock(_queueMutex);
      _pending.clear();
      _latest.clear();
      Event unanswered = Event::make("Com", "errorEvent");
      unanswered.message =
          TYK_MESSAGE("tyk::rovalo::api2::Com", "No answer from the robot at \"%1\"").arg(address());
      unanswered.text = unanswered.message.english();
      _pending.push_back(std::move(unanswered));
    }
  }
  {
    std::lock_guard<std::mutex> lock(_queueMutex);
    for (auto it = _pending.begin(); it != _pending.end();) {
      const EventGroup g = it->group();
      const bool take = selection == All || (selection == OnlyCom && g == EventGroup::Com) ||
                        (selection == OnlyPowerButton && g == EventGroup::PowerButton) ||
                        (selection == OnlyCharger && g == EventGroup::Charger) ||
                        (selection == OnlyFleet && g == EventGroup::Fleet);
      if (!take) {
        ++it;
        continue;
      }
      if (!it->isDiscrete()) {
        // The entry must go before the event leaves the list, or the next post of that reading
        // would write through a dead iterator.
        _latest.erase(std::make_tuple(it->channel, it->number, it->name));
      }
      ready.push_back(std::move(*it));
      it = _pending.erase(it);
    }
  }
  // Delivery starts with the queue and backend locks released, so handlers may send, connect or
  // disconnect.
  for (const Event& event : ready) {
    deliver(event);
  }
}

void Com::deliver(const Event& event) {
  if (event.channel == "Com") {
    if (event.name == "connectedEvent") {
      // A connectedEvent outside an attempt is stale, and returning here hides it from the
      // channels too.
      if (_state.load() != Connecting) {
        return;
      }
      _state.store(Connected);
      connectedEvent();
    } else if (event.name == "connectionClosedEvent") {
      _state.store(Idle);
      connectionClosedEvent();
    } else if (event.name == "errorEvent") {
      int expected = Connecting;
      // Only an error during an attempt closes the backend; on an established link it is just
      // reported. After a timeout the state is already Idle, so nothing is closed twice.
      if (_state.compare_exchange_strong(expected, Idle)) {
        std::lock_guard<std::mutex> lock(_backendMutex);
        if (_backend) {
          _backend->close();
          _backend.reset();
        }
        _simulator.store(false);
      }
      errorMessage(event.message.empty() ? tyk::core::Message::verbatim(event.text) : event.message);
    } else if (event.name == "logEvent") {
      logEvent(event.text, event.values.empty() ? 0 : int(event.values[0]));
    } else if (event.name == "pingEvent") {
      const double t = event.values.empty() ? 0.0 : event.values[0];
      // Converting a double outside the unsigned range is undefined, so such values, and NaN,
      // which fails both comparisons, give 0.
      pingEvent(t > 0 && t < 4294967295.0 ? static_cast<unsigned int>(t) : 0u);
    }
  }
  // Held through the handlers, which is why detach on another thread waits for them. Being
  // recursive, it still lets a handler call setComId on this thread.
  std::lock_guard<std::recursive_mutex> lock(_channelMutex);
  // A handler may bind or unbind channels; walk a copy and skip those that left meanwhile.
  const std::vector<Channel*> channels = _channels;
  for (Channel* channel : channels) {
    if (std::find(_channels.begin(), _channels.end(), channel) == _channels.end()) {
      continue;
    }
    if (channel->accepts(event)) {
      channel->handle(event);
    }
  }
}

void Com::attach(Channel* channel) {
  std::lock_guard<std::recursive_mutex> lock(_channelMutex);
  // A channel that joins during a delivery is not in the copy being walked, so it gets events from
  // the next one on.
  _channels.push_back(channel);
}

void Com::detach(Channel* channel) {
  std::lock_guard<std::recursive_mutex> lock(_channelMutex);
  _channels.erase(std::remove(_channels.begin(), _channels.end(), channel), _channels.end());
}

} // namespace api2
} // namespace rovalo
} // namespace tyk
