#ifndef TYK_ROVALO_API2_COM_H
#define TYK_ROVALO_API2_COM_H

#include <atomic>
#include <chrono>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "tyk/rovalo/api2/Backend.h"
#include "tyk/rovalo/api2/Message.h"

namespace tyk {
namespace rovalo {
namespace api2 {

class Channel;

/// Identifies a connection object; channels bind to it with setComId.
typedef int ComId;

/// The connection to one robot. Every call is safe from any thread. Events wait in the
/// connection until a processing call delivers them on the calling thread: discrete events all
/// and in order, readings only the newest of each channel and name.
class Com : private EventSink {
public:
  /// The name and flags identify the client towards the robot; they change nothing here.
  explicit Com(const std::string& name = "com", bool multiThreaded = true, bool localIO = false);
  virtual ~Com();
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;

  ComId id() const { return _id; }
  void setAddress(const std::string& address);
  std::string address() const;
  /// The folder that a relative world file in the address is taken from (the project's folder).
  void setWorldFolder(const std::string& folder);
  /// Starts a connection attempt to the address (the argument asks to wait for its end, which
  /// this library never does). Throws RovaloException when no backend serves the address.
  void connectToServer(bool blocking = false);
  void disconnectFromServer();
  bool isConnected() const { return _state.load() == Connected; }
  /// True while the backend is the simulated robot.
  bool isSimulator() const { return _simulator.load(); }

  void processEvents();
  void processComEvents();
  void processPowerButtonEvents();
  void processChargerEvents();
  void processDorazoz4Events();

  /// How long an unanswered attempt lasts before it ends with errorEvent (10 s by default).
  static void setAttemptTimeout(std::chrono::milliseconds timeout);

  /// Sends a call to the backend of the current attempt or link; dropped without one.
  void send(const Call& call);

  /// The state of the simulated robot behind the connection with this id, for a view of its
  /// world (see Backend::snapshot); false while that connection has no simulated robot. Safe from
  /// any thread; it waits at most for one call into the backend.
  static bool simulatorSnapshot(ComId id, SimulatorSnapshot& out, std::uint64_t trailEpoch = 0,
                                std::size_t trailFrom = 0);
  /// Starts the simulated robot's trail afresh at its current place.
  static void clearSimulatorTrail(ComId id);

protected:
  virtual void connectedEvent() {}
  virtual void connectionClosedEvent() {}
  virtual void errorEvent(const std::string& /*text*/) {}
  /// An error event as the message it was made as (a text that is no template when the backend
  /// gave text only); hands its English text to errorEvent unless overridden.
  virtual void errorMessage(const tyk::core::Message& message) { errorEvent(message.english()); }
  virtual void logEvent(const std::string& /*text*/, int /*level*/) {}
  virtual void pingEvent(unsigned int /*milliseconds*/) {}

private:
  friend class Channel;
  enum State { Idle, Connecting, Connected };
  enum Selection { All, OnlyCom, OnlyPowerButton, OnlyCharger, OnlyFleet };

  void post(Event event) override;
  void process(Selection selection);
  void deliver(const Event& event);
  void attach(Channel* channel);
  void detach(Channel* channel);
  static Com* find(ComId id);

  const ComId _id;
  std::atomic<int> _state{Idle};
  std::atomic<bool> _simulator{false};

  /// The backend of the current attempt or link, held while the caller uses it.
  std::shared_ptr<Backend> currentBackend();

  mutable std::mutex _addressMutex;
  std::string _address;
  std::string _worldFolder;

  // Serialises the backend's life and calls.
  std::mutex _backendMutex;
  std::shared_ptr<Backend> _backend;
  std::chrono::steady_clock::time_point _deadline;

  std::mutex _queueMutex;
  std::list<Event> _pending;
  std::map<std::tuple<std::string, int, std::string>, std::list<Event>::iterator> _latest;

  // Held while events are handed to channels and while channels join or leave.
  std::recursive_mutex _channelMutex;
  std::vector<Channel*> _channels;
};

} // namespace api2
} // namespace rovalo
} // namespace tyk

#endif
