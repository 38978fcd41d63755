#ifndef PLUGIN_SIMULATION_RUNINTERRUPTION_H
#define PLUGIN_SIMULATION_RUNINTERRUPTION_H

#include <atomic>
#include <functional>
#include <map>
#include <mutex>

namespace plugin {
namespace simulation {

/// Tells the units of a run that the run is being terminated, so that one busy in a call that
/// does not return (a user's script) can end it. The flag may be polled from the execution
/// thread; handlers run on the thread that terminates the run, once, and must not wait for the
/// execution thread.
class RunInterruption {
public:
  typedef std::function<void()> Handler;

  RunInterruption();
  ~RunInterruption();
  RunInterruption(const RunInterruption&) = delete;
  RunInterruption& operator=(const RunInterruption&) = delete;

  const std::atomic<bool>& flag() const { return _requested; }
  bool requested() const { return _requested.load(); }

  /// Adds a handler; answers its id for unsubscribe. Once requested, a new handler runs at once.
  int subscribe(const Handler& handler);
  /// Removes the handler; when it is running on another thread, waits until it has returned.
  void unsubscribe(int id);

  /// Sets the flag and runs every handler, in the order of subscription.
  void request();
  /// Clears the flag for the next run; handlers stay.
  void reset();

private:
  std::atomic<bool> _requested{false};
  std::mutex _mutex;
  std::map<int, Handler> _handlers;
  int _nextId = 1;
};

} // namespace simulation
} // namespace plugin

#endif
