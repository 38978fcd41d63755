#include "plugin/simulation/Unit.h"

#include "plugin/simulation/DataForwarding.h"
#include "plugin/simulation/PluginException.h"

namespace plugin {
namespace simulation {

const util::XTime Unit::_stopwatchOffset = util::XTime::steadyNow();

Unit::Unit(UnitDelegate& delegate, UnitBehavior_t behavior) : UnitInterface(delegate), _behavior(behavior) {}

Unit::~Unit() = default;

void Unit::start() {}

void Unit::stop() {}

void Unit::cleanup() {}

UnitCallback& Unit::host() const {
  UnitCallback* callback = getSimCallback();
  if (!callback) {
    throw PluginException("The unit's delegate holds no host callback.");
  }
  return *callback;
}

PLUGIN_SIMULATION_FORWARD_DATA_OPERATIONS(Unit)

const char* Unit::getVariantName() const { return host().getVariantName(); }

bool Unit::isGuiVisible() const { return host().isGuiVisible(); }

DeviceCallback* Unit::getDeviceCallback() const { return host().getDeviceCallback(); }

RunInterruption* Unit::getRunInterruption() const {
  UnitCallback* callback = getSimCallback();
  return callback ? callback->getRunInterruption() : nullptr;
}

void Unit::reportLine(const char* text, bool error) const {
  if (UnitCallback* callback = getSimCallback()) {
    callback->reportLine(text ? text : "", error);
  }
}

void Unit::reportMessage(const tyk::core::Message& message, bool error) const {
  if (UnitCallback* callback = getSimCallback()) {
    callback->reportMessage(message, error);
  }
}

unsigned long long Unit::startStopwatch() {
  util::XTime elapsed = util::XTime::steadyNow();
  elapsed -= _stopwatchOffset;
  return static_cast<unsigned long long>(elapsed.getSec()) * 1000000ULL +
         static_cast<unsigned long long>(elapsed.getNanoSec()) / 1000ULL;
}

unsigned long long Unit::peekStopwatch(unsigned long long* buffer) {
  if (!buffer) {
    throw PluginException("Invalid stopwatch buffer passed to peekStopwatch()!");
  }
  return startStopwatch() - *buffer;
}

unsigned long long Unit::resetStopwatch(unsigned long long* buffer) {
  if (!buffer) {
    throw PluginException("Invalid stopwatch buffer passed to resetStopwatch()!");
  }
  const unsigned long long now = startStopwatch();
  const unsigned long long elapsed = now - *buffer;
  *buffer = now;
  return elapsed;
}

} // namespace simulation
} // namespace plugin
