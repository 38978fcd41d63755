/*
 * Forwards device callback operations to a replaceable target and lets a switch finish only when
 * no other thread is still inside the old one. An operation builds a Call on its stack, which
 * raises _inFlight and adds the switch to the thread's activeSwitches, then loads the target and
 * invokes it; leaving the scope undoes both. replaceTarget raises _switching, waits until just its
 * own thread's calls are left in the count, stores the new target and lowers the flag. Held-back
 * callers and waiting switches sleep on the same condition variable.
 */
#include "morlin/device/connection/CallbackSwitch.h"

#include <algorithm>
#include <vector>

namespace morlin {
namespace device {
namespace connection {

using ::plugin::simulation::DeviceCallback;

namespace {

/// The switches whose targets the current thread is inside, innermost last.
thread_local std::vector<const CallbackSwitch*> activeSwitches;

// Tells how many calls the current thread has open through this switch. The list can hold other
// switches as well: with A, B, A in it, the depth is 2 for A and 1 for B. It needs no lock because
// the list is thread_local.
int depthOnThisThread(const CallbackSwitch* callbackSwitch) {
  return int(std::count(activeSwitches.begin(), activeSwitches.end(), callbackSwitch));
}

} // namespace

/// One call passed on to the target: counted in flight for its whole length.
class CallbackSwitch::Call {
public:
  explicit Call(const CallbackSwitch& owner) : _owner(owner) {
    // A nested call must not wait: the switch may be waiting for this thread's outer call, which
    // cannot return before the nested one does.
    const bool nested = depthOnThisThread(&owner) > 0;
    for (;;) {
      // The call counts itself in before it looks at the flag, while a switch raises the flag
      // before it looks at the count. With sequentially consistent atomics at least one of them
      // notices the other, so no call slips into the old target unseen.
      _owner._inFlight.fetch_add(1);
      if (nested || !_owner._switching.load()) {
        break;
      }
      // A switch is waiting for the calls in flight: step back and wait until it is done.
      leave();
      // The count has been taken back by now, so a sleeping call does not hold up the switch.
      // After waking, the loop counts in and checks again, since another switch may have begun
      // meanwhile.
      std::unique_lock<std::mutex> lock(_owner._mutex);
      _owner._changed.wait(lock, [this] { return !_owner._switching.load(); });
    }
    activeSwitches.push_back(&owner);
  }

  ~Call() {
    // Calls are local objects and end in reverse order of their start, so the last entry belongs
    // to this one.
    activeSwitches.pop_back();
    leave();
  }

  // A copy would run leave() a second time for a single count.
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

  // Must be read after the call is counted in: from then on a switch on another thread cannot
  // finish until this call leaves.
  DeviceCallback* target() const { return _owner._target.load(); }

private:
  void leave() {
    _owner._inFlight.fetch_sub(1);
    // A switch stores its flag before it counts the calls in flight, so a call that does not see
    // the flag here was already counted out by that switch.
    if (_owner._switching.load()) {
      // Taking the lock keeps the wake-up from getting lost: without it the notification could
      // fall between a switch's check of the count and its going to sleep.
      std::lock_guard<std::mutex> lock(_owner._mutex);
      _owner._changed.notify_all();
    }
  }

  const CallbackSwitch& _owner;
};

CallbackSwitch::CallbackSwitch(DeviceCallback* target) : _target(target), _inFlight(0), _switching(false) {}

// Does not wait for calls in flight; they must have ended before, because a leaving Call still
// uses the members of the switch.
CallbackSwitch::~CallbackSwitch() = default;

// The null given as expected target is not compared, since the last argument is false.
void CallbackSwitch::setTarget(DeviceCallback* target) { replaceTarget(nullptr, target, false); }

bool CallbackSwitch::replaceTarget(DeviceCallback* expected, DeviceCallback* target) {
  return replaceTarget(expected, target, true);
}

// With two calls from other threads and one from this thread in flight, _inFlight is 3 and own is
// 1, so the switch waits for the two others. This thread's own call carries on in the old target
// afterwards, so that target must live until it returns.
bool CallbackSwitch::replaceTarget(DeviceCallback* expected, DeviceCallback* target, bool onlyFromExpected) {
  // Calls this thread is making into the target itself cannot end before the switch does.
  const int own = depthOnThisThread(this);
  std::unique_lock<std::mutex> lock(_mutex);
  // Lets switches run one at a time. The mutex alone would not do, because the wait for the calls
  // in flight releases it in the middle of a switch.
  _changed.wait(lock, [this] { return !_switching.load(); });
  // Compared before the flag goes up, so a mismatch holds back no callers.
  if (onlyFromExpected && _target.load() != expected) {
    return false;
  }
  _switching.store(true);
  _changed.wait(lock, [this, own] { return _inFlight.load() <= own; });
  // Stored before the flag falls, so that a call which finds the flag down loads the new target.
  _target.store(target);
  _switching.store(false);
  // Wakes all sleepers, as both held-back callers and further switches may be waiting for the flag
  // to fall.
  _changed.notify_all();
  return true;
}

// A snapshot outside the counting: the target may be replaced as soon as it has been read.
DeviceCallback* CallbackSwitch::getTarget() const { return _target.load(); }

// Each operation passes the call on to the current target; without one it answers neutrally.
#define CALLBACK_SWITCH_PASS(neutral, call)                                                                  \
  Call pass(*this);                                                                                          \
  DeviceCallback* const target = pass.target();                                                              \
  if (!target) {                                                                                             \
    return neutral;                                                                                          \
  }                                                                                                          \
  return target->call;

// The Call lives until the return value has been built, so the count covers the whole read.
DeviceCallback::Variant CallbackSwitch::readInput(const char* name) const {
  CALLBACK_SWITCH_PASS(Variant(), readInput(name))
}
// The empty first macro argument turns the exit without a target into a plain return, and the
// written value is dropped.
void CallbackSwitch::writeInput(const char* name, const Variant& value){
    CALLBACK_SWITCH_PASS(, writeInput(name, value))} DeviceCallback::Variant
    CallbackSwitch::getInputProperty(const char* name, const char* property) const {
  CALLBACK_SWITCH_PASS(Variant(), getInputProperty(name, property))
}
bool CallbackSwitch::setInputProperty(const char* name, const char* property, const Variant& value){
    CALLBACK_SWITCH_PASS(false, setInputProperty(name, property, value))} DeviceCallback::Variant
    CallbackSwitch::readOutput(const char* name) const {
  CALLBACK_SWITCH_PASS(Variant(), readOutput(name))
}
void CallbackSwitch::writeOutput(const char* name, const Variant& value){
    CALLBACK_SWITCH_PASS(, writeOutput(name, value))} DeviceCallback::Variant
    CallbackSwitch::getOutputProperty(const char* name, const char* property) const {
  CALLBACK_SWITCH_PASS(Variant(), getOutputProperty(name, property))
}
bool CallbackSwitch::setOutputProperty(const char* name, const char* property, const Variant& value){
    CALLBACK_SWITCH_PASS(false, setOutputProperty(name, property, value))} DeviceCallback::Variant
    CallbackSwitch::readStateVariable(const char* name) const {
  CALLBACK_SWITCH_PASS(Variant(), readStateVariable(name))
}
void CallbackSwitch::writeStateVariable(const char* name, const Variant& value){
    CALLBACK_SWITCH_PASS(, writeStateVariable(name, value))} DeviceCallback::Variant
    CallbackSwitch::getStateVariableProperty(const char* name, const char* property) const {
  CALLBACK_SWITCH_PASS(Variant(), getStateVariableProperty(name, property))
}
bool CallbackSwitch::setStateVariableProperty(const char* name, const char* property, const Variant& value){
    CALLBACK_SWITCH_PASS(false, setStateVariableProperty(name, property, value))} DeviceCallback::Variant
    CallbackSwitch::readConfigVariable(const char* name) const {
  CALLBACK_SWITCH_PASS(Variant(), readConfigVariable(name))
}
void CallbackSwitch::writeConfigVariable(const char* name, const Variant& value){
    CALLBACK_SWITCH_PASS(, writeConfigVariable(name, value))} DeviceCallback::Variant
    CallbackSwitch::getConfigVariableProperty(const char* name, const char* property) const {
  CALLBACK_SWITCH_PASS(Variant(), getConfigVariableProperty(name, property))
}
bool CallbackSwitch::setConfigVariableProperty(const char* name, const char* property, const Variant& value) {
  CALLBACK_SWITCH_PASS(false, setConfigVariableProperty(name, property, value))
}
// Counted as a call of its own that ends on return, so an open transaction does not hold up a
// switch.
void CallbackSwitch::beginTransaction(const QString& description) {
  CALLBACK_SWITCH_PASS(, beginTransaction(description))
}
void CallbackSwitch::endTransaction() { CALLBACK_SWITCH_PASS(, endTransaction()) }
void CallbackSwitch::setValueChangedAsync() { CALLBACK_SWITCH_PASS(, setValueChangedAsync()) }
// The switch keeps no record of registered sizes and does not repeat them to a later target.
void CallbackSwitch::registerInputBufferSize(const char* name, unsigned int size) {
  CALLBACK_SWITCH_PASS(, registerInputBufferSize(name, size))
}
void CallbackSwitch::registerOutputBufferSize(const char* name, unsigned int size) {
  CALLBACK_SWITCH_PASS(, registerOutputBufferSize(name, size))
}
void CallbackSwitch::registerStateVariableBufferSize(const char* name, unsigned int size) {
  CALLBACK_SWITCH_PASS(, registerStateVariableBufferSize(name, size))
}
void CallbackSwitch::registerConfigVariableBufferSize(const char* name, unsigned int size) {
  CALLBACK_SWITCH_PASS(, registerConfigVariableBufferSize(name, size))
}
void CallbackSwitch::deregisterInputBufferSize(const char* name, unsigned int size) {
  CALLBACK_SWITCH_PASS(, deregisterInputBufferSize(name, size))
}
void CallbackSwitch::deregisterOutputBufferSize(const char* name, unsigned int size) {
  CALLBACK_SWITCH_PASS(, deregisterOutputBufferSize(name, size))
}
void CallbackSwitch::deregisterStateVariableBufferSize(const char* name, unsigned int size) {
  CALLBACK_SWITCH_PASS(, deregisterStateVariableBufferSize(name, size))
}
void CallbackSwitch::deregisterConfigVariableBufferSize(const char* name, unsigned int size) {
  CALLBACK_SWITCH_PASS(, deregisterConfigVariableBufferSize(name, size))
}
// The count drops when the pointer is returned, so the switch does not keep the target's string
// alive for the caller.
const char* CallbackSwitch::basePath() const {
    CALLBACK_SWITCH_PASS("", basePath())} DeviceCallback* CallbackSwitch::getParent() const {
  CALLBACK_SWITCH_PASS(nullptr, getParent())
}
bool CallbackSwitch::connect() { CALLBACK_SWITCH_PASS(false, connect()) }
bool CallbackSwitch::disconnect() { CALLBACK_SWITCH_PASS(false, disconnect()) }
void CallbackSwitch::connected() { CALLBACK_SWITCH_PASS(, connected()) }
void CallbackSwitch::disconnected() { CALLBACK_SWITCH_PASS(, disconnected()) }
void CallbackSwitch::postMessage(::plugin::plugin::DataRole role, const Variant& value) {
  CALLBACK_SWITCH_PASS(, postMessage(role, value))
}
bool CallbackSwitch::hasActorVariant(const char* name) const {
  CALLBACK_SWITCH_PASS(false, hasActorVariant(name))
}
// Without a target the output parameters stay untouched, so the caller has to initialise them,
// count above all.
void CallbackSwitch::getActorVariants(char*** names, char*** typeIds, int* count) const {
  CALLBACK_SWITCH_PASS(, getActorVariants(names, typeIds, count))
}
// The answer without a target is -1, which can be told apart from a use count of 0.
int CallbackSwitch::getActorVariantGlobalUseCount(const char* name) const {
  CALLBACK_SWITCH_PASS(-1, getActorVariantGlobalUseCount(name))
}
bool CallbackSwitch::hasInput(const char* name) const { CALLBACK_SWITCH_PASS(false, hasInput(name)) }
void CallbackSwitch::getInputs(char*** names, int* count) const {
  CALLBACK_SWITCH_PASS(, getInputs(names, count))
}
bool CallbackSwitch::hasOutput(const char* name) const { CALLBACK_SWITCH_PASS(false, hasOutput(name)) }
void CallbackSwitch::getOutputs(char*** names, int* count) const {
  CALLBACK_SWITCH_PASS(, getOutputs(names, count))
}

#undef CALLBACK_SWITCH_PASS

} // namespace connection
} // namespace device
} // namespace morlin
