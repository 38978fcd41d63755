/*
 * Keeps numbered handlers and runs them with the mutex held. That mutex is not recursive, so a
 * handler must not call subscribe, unsubscribe or request on the same object.
 */
#include "plugin/simulation/RunInterruption.h"

namespace plugin {
namespace simulation {

RunInterruption::RunInterruption() {}

RunInterruption::~RunInterruption() {}

int RunInterruption::subscribe(const Handler& handler) {
  std::lock_guard<std::mutex> lock(_mutex);
  const int id = _nextId++;
  _handlers[id] = handler;
  // Tested under the lock that request takes, so a handler added while a request is under way is
  // not missed.
  if (_requested && handler) {
    handler();
  }
  return id;
}

void RunInterruption::unsubscribe(int id) {
  std::lock_guard<std::mutex> lock(_mutex);
  _handlers.erase(id);
}

void RunInterruption::request() {
  std::lock_guard<std::mutex> lock(_mutex);
  // exchange returns the old flag, so a second request before reset runs no handler.
  if (_requested.exchange(true)) {
    return;
  }
  for (const auto& handler : _handlers) {
    if (handler.second) {
      handler.second();
    }
  }
}

void RunInterruption::reset() { _requested = false; }

} // namespace simulation
} // namespace plugin
