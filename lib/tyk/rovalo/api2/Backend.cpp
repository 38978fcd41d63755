#include "tyk/rovalo/api2/Backend.h"

#include <map>
#include <mutex>

#include "tyk/rovalo/api2/SimulatedRobot.h"

namespace tyk {
namespace rovalo {
namespace api2 {

namespace {

std::mutex& registryMutex() {
  static std::mutex m;
  return m;
}

std::map<std::string, std::shared_ptr<Backend>>& registry() {
  static std::map<std::string, std::shared_ptr<Backend>> r;
  return r;
}

} // namespace

std::shared_ptr<Backend> backendFor(const std::string& address) {
  if (address == "sim") {
    return std::make_shared<SimulatedRobot>(SimulatedRobot::RealTime);
  }
  if (address == "sim:lockstep") {
    return std::make_shared<SimulatedRobot>(SimulatedRobot::LockStep);
  }
  std::lock_guard<std::mutex> lock(registryMutex());
  const auto it = registry().find(address);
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
