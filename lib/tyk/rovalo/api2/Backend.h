#ifndef TYK_ROVALO_API2_BACKEND_H
#define TYK_ROVALO_API2_BACKEND_H

#include <memory>
#include <string>

#include "tyk/rovalo/api2/Message.h"
#include "tyk/rovalo/api2/SimulatorSnapshot.h"

namespace tyk {
namespace rovalo {
namespace api2 {

/// Where a backend puts what the robot reports; safe to call from any thread.
class EventSink {
public:
  virtual ~EventSink() = default;
  virtual void post(Event event) = 0;
};

/// What stands behind a connection: the simulated robot, a test's scripted robot, a real robot's
/// client. The connection object serialises every call into it.
class Backend {
public:
  virtual ~Backend() = default;

  /// Starts a connection attempt to `address`; its outcome arrives as a "Com" event
  /// ("connectedEvent" or "errorEvent") through `sink`, or never. May throw RovaloException. The
  /// sink stays valid until close().
  virtual void open(const std::string& address, EventSink& sink) = 0;
  /// Ends the link; no event reaches the sink after this returns.
  virtual void close() = 0;
  virtual void send(const Call& call) = 0;
  /// Called at the start of every call of processEvents, on the processing thread.
  virtual void process() {}
  /// True for the simulated robot.
  virtual bool isSimulator() const { return false; }
  /// The simulated robot's state for a view; false for other backends. The trail is given from
  /// `trailFrom` on when `trailEpoch` is still the trail's, else whole. Safe from any thread.
  virtual bool snapshot(SimulatorSnapshot& /*out*/, std::uint64_t /*trailEpoch*/,
                        std::size_t /*trailFrom*/) const {
    return false;
  }
  virtual void clearTrail() {}
};

/// The backend of an address: "sim" and "sim:lockstep" make a new simulated robot in the standard
/// room, "sim:world=FILE" and "sim:lockstep:world=FILE" one in the world of that file (a relative
/// path is taken from `folder`, or from the current folder when it is empty); anything else takes
/// the backend registered for exactly that address; null when there is none. Throws
/// RovaloException when the world file is refused.
std::shared_ptr<Backend> backendFor(const std::string& address, const std::string& folder = std::string());
/// Registers `backend` for `address` (replacing any); a null backend removes the entry.
void registerBackend(const std::string& address, const std::shared_ptr<Backend>& backend);

} // namespace api2
} // namespace rovalo
} // namespace tyk

#endif
