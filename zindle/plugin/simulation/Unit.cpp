/*
 * Forwards a unit's data operations and queries to the callback its delegate holds at that moment,
 * and measures time in microseconds. The inline read and write of the header come here when a
 * variable's handle is missing or refused: the name is bound again with the current callback, and
 * failing that the operation by name does the work. Data access without a callback throws, while
 * reporting then does nothing and getRunInterruption gives null.
 */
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

// Fetches the callback anew on each call because the host may exchange it between two calls into
// the unit; the reference is not for keeping.
UnitCallback& Unit::host() const {
  UnitCallback* callback = getSimCallback();
  if (!callback) {
    throw PluginException("The unit's delegate holds no host callback.");
  }
  return *callback;
}

PLUGIN_SIMULATION_FORWARD_DATA_OPERATIONS(Unit)

bool Unit::bind(UnitCallback& callback, BoundVariable& variable) {
  variable._handle = callback.bindVariable(variable._kind, variable._name);
  return variable._handle >= 0;
}

namespace {

/// The by-name operations of each variable kind, in the kinds' order.
struct ByName {
  DataCallback::Variant (DataCallback::*read)(const char*) const;
  void (DataCallback::*write)(const char*, const DataCallback::Variant&);
};
const ByName byName[] = {{&DataCallback::readInput, &DataCallback::writeInput},
                         {&DataCallback::readOutput, &DataCallback::writeOutput},
                         {&DataCallback::readStateVariable, &DataCallback::writeStateVariable}};

// A kind above STATE_VARIABLE takes the state variable row, which keeps the index inside the
// table.
const ByName& byNameOf(VariableKind kind) { return byName[kind <= STATE_VARIABLE ? kind : STATE_VARIABLE]; }

} // namespace

DataCallback::Variant Unit::readUnbound(BoundVariable& variable) const {
  UnitCallback& callback = host();
  if (bind(callback, variable)) {
    bool known = false;
    Variant value = callback.readBound(variable._handle, known);
    if (known) {
      return value;
    }
  }
  // With the handle cleared, the next read comes back here and tries to bind again instead of
  // offering a refused number.
  variable._handle = -1;
  return (callback.*byNameOf(variable._kind).read)(variable._name);
}

void Unit::writeUnbound(BoundVariable& variable, const Variant& value) {
  UnitCallback& callback = host();
  // A refused writeBound has written nothing, so the write by name below does not store the value
  // twice.
  if (bind(callback, variable) && callback.writeBound(variable._handle, value)) {
    return;
  }
  variable._handle = -1;
  (callback.*byNameOf(variable._kind).write)(variable._name, value);
}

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
  // Seconds and the nanosecond rest are scaled apart, and the rest is cut to whole microseconds: 2
  // s and 345678 ns give 2000000 + 345 = 2000345.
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
  // One clock reading ends this interval and starts the next, so successive intervals add up
  // without a gap.
  const unsigned long long now = startStopwatch();
  const unsigned long long elapsed = now - *buffer;
  *buffer = now;
  return elapsed;
}

} // namespace simulation
} // namespace plugin
