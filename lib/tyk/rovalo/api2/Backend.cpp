/*
 * Maps an address to the backend behind it. Addresses of the simulated forms build a new robot on
 * each call, while others return the shared object that registerBackend stored. The simulated
 * forms are tested first, so an entry registered under "sim" is not reached. One mutex guards the
 * registry, not the backends in it.
 */
#include "tyk/rovalo/api2/Backend.h"

#include <map>
#include <mutex>

#include "tyk/rovalo/api2/RovaloException.h"
#include "tyk/rovalo/api2/SimulatedRobot.h"
#include "tyk/rovalo/api2/WorldReader.h"

namespace tyk {
namespace rovalo {
namespace api2 {

namespace {

// Being local statics, the mutex and the map exist from their first use, even when that happens
// during another file's static initialisation.
std::mutex& registryMutex() {
  static std::mutex m;
  return m;
}

std::map<std::string, std::shared_ptr<Backend>>& registry() {
  static std::map<std::string, std::shared_ptr<Backend>> r;
  return r;
}

} // namespace

std::shared_ptr<Backend> backendFor(const std::string& address, const std::string& folder) {
  if (address == "sim") {
    return std::make_shared<SimulatedRobot>(SimulatedRobot::RealTime);
  }
  if (address == "sim:lockstep") {
    return std::make_shared<SimulatedRobot>(SimulatedRobot::LockStep);
  }
  for (const auto& form : {std::make_pair(std::string("sim:world="), SimulatedRobot::RealTime),
                           std::make_pair(std::string("sim:lockstep:world="), SimulatedRobot::LockStep)}) {
    if (address.compare(0, form.first.size(), form.first) == 0) {
      std::string file = address.substr(form.first.size());
      if (file.empty()) {
        throw RovaloException(
            TYK_MESSAGE("tyk::rovalo::api2::Backend", "The address \"%1\" names no world file").arg(address));
      }
      // With the folder "/data", "sim:world=rooms/a" reads "/data/rooms/a"; a name starting with
      // "/" is used unchanged.
      if (file[0] != '/' && !folder.empty()) {
        file = folder + "/" + file;
      }
      return std::make_shared<SimulatedRobot>(form.second, std::make_shared<World>(WorldReader::read(file)));
    }
  }
  std::lock_guard<std::mutex> lock(registryMutex());
  const auto it = registry().find(address);
  // The pointer is copied while the lock is held, so the caller's backend survives a later removal
  // of its entry.
  return it == registry().end() ? std::shared_ptr<Backend>() : it->second;
}

void registerBackend(const std::string& address, const std::shared_ptr<Backend>& backend) {
  std::lock_guard<std::mutex> lock(registryMutex());
  if (backend) {
    registry()[address] = backend;
  } else {
    registry().erase(address);
  }
}

} // namespace api2
} // namespace rovalo
} // namespace tyk
