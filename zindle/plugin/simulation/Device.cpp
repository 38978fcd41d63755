/*
 * Implements the common part of a device as a relay between the device's own code, the host and
 * the GUI widgets. Requests go to the host callback, which is fetched from the delegate on each
 * call, so a switched callback takes effect at the next one. The on_ handlers turn changes to
 * variants, inputs and outputs into messages tagged with a role and post them through that same
 * callback. Operations with no common behaviour do nothing or return a neutral value.
 */
#include "plugin/simulation/Device.h"

#include <string>

#include "plugin/simulation/DataForwarding.h"
#include "plugin/simulation/PluginException.h"
#include "tyk/core/StringList.h"

namespace plugin {
namespace simulation {

namespace {

// Null becomes an empty text, so a message keeps its expected shape even when a name is absent.
std::string text(const char* value) { return value ? std::string(value) : std::string(); }

tyk::core::variant::Variant textPayload(const char* value) {
  return tyk::core::variant::Variant(text(value));
}

// The list has two entries whatever is passed, and position carries the meaning: "a" with null
// gives ["a", ""], so a receiver can read entry 1 without checking the length.
tyk::core::variant::Variant pairPayload(const char* first, const char* second) {
  tyk::core::StringList list;
  list << text(first) << text(second);
  return tyk::core::variant::Variant(list);
}

} // namespace

Device::Device(DeviceDelegate& delegate, Device* parent) : DeviceInterface(delegate), _parent(parent) {}

Device::~Device() = default;

// Host calls in this file all pass through here, which turns a null callback into a
// PluginException instead of a null dereference. Use the reference at once; one kept across a
// callback switch would still name the old callback.
DeviceCallback& Device::host() const {
  DeviceCallback* callback = getSimCallback();
  if (!callback) {
    throw PluginException("The device's delegate holds no host callback.");
  }
  return *callback;
}

PLUGIN_SIMULATION_FORWARD_DATA_OPERATIONS(Device)

void Device::init() {}

// The leading :: is needed: inside this namespace, plain plugin finds the nested plugin::plugin
// first, and the lookup would then fail.
void Device::on_actorVariantAdded(const char* name, const char* unitTypeId) {
  postMessage(::plugin::plugin::ACTOR_VARIANT_ADDED, pairPayload(name, unitTypeId));
}

void Device::on_actorVariantRemoved(const char* name) {
  postMessage(::plugin::plugin::ACTOR_VARIANT_REMOVED, textPayload(name));
}

void Device::on_actorVariantDisplayNameChanged(const char* name, const char* displayName) {
  postMessage(::plugin::plugin::ACTOR_VARIANT_DISPLAY_NAME_CHANGED, pairPayload(name, displayName));
}

void Device::on_inputAdded(const char* name, const char* typeId) {
  postMessage(::plugin::plugin::INPUT_ADDED, pairPayload(name, typeId));
}

void Device::on_inputRemoved(const char* name) {
  postMessage(::plugin::plugin::INPUT_REMOVED, textPayload(name));
}

// The old name goes first, so renaming "a" to "b" posts ["a", "b"].
void Device::on_inputRenamed(const char* oldName, const char* newName) {
  postMessage(::plugin::plugin::INPUT_RENAMED, pairPayload(oldName, newName));
}

void Device::on_outputAdded(const char* name, const char* typeId) {
  postMessage(::plugin::plugin::OUTPUT_ADDED, pairPayload(name, typeId));
}

void Device::on_outputRemoved(const char* name) {
  postMessage(::plugin::plugin::OUTPUT_REMOVED, textPayload(name));
}

void Device::on_outputRenamed(const char* oldName, const char* newName) {
  postMessage(::plugin::plugin::OUTPUT_RENAMED, pairPayload(oldName, newName));
}

void Device::program(DeviceProgrammer&) {}

DataCallback::Variant Device::simulationDirectExec(const Variant&, const Variant&) { return Variant(); }

// No connection state is kept here: connected() and disconnected() only notify the host and do not
// change this answer.
bool Device::isConnected() const { return false; }

void Device::connected() { host().connected(); }

void Device::disconnected() { host().disconnected(); }

// The reason is posted before the disconnection is reported. If posting throws, the host is not
// told of the disconnection.
void Device::connectFailed(const std::string& reason) {
  host().postMessage(::plugin::plugin::LOG_MESSAGE, Variant(reason));
  host().disconnected();
}

// Here the payload is a Message, not a std::string, so a receiver of LOG_MESSAGE must expect
// either type.
void Device::connectFailed(const tyk::core::Message& reason) {
  host().postMessage(::plugin::plugin::LOG_MESSAGE, Variant(reason));
  host().disconnected();
}

void Device::postMessage(::plugin::plugin::DataRole role, const Variant& value) {
  host().postMessage(role, value);
}

bool Device::connect() { return host().connect(); }

bool Device::disconnect() { return host().disconnect(); }

bool Device::hasActorVariant(const char* name) const { return host().hasActorVariant(name); }

// If one pointer is null, the host is not asked and the other outputs stay untouched, so the
// caller should set count to 0 beforehand.
void Device::getActorVariants(char*** names, char*** typeIds, int* count) const {
  if (names && typeIds && count) {
    host().getActorVariants(names, typeIds, count);
  }
}

int Device::getActorVariantGlobalUseCount(const char* name) const {
  return host().getActorVariantGlobalUseCount(name);
}

bool Device::hasInput(const char* name) const { return host().hasInput(name); }

// With a null argument host() is not reached either, so no exception arises even when the callback
// is missing.
void Device::getInputs(char*** names, int* count) const {
  if (names && count) {
    host().getInputs(names, count);
  }
}

bool Device::hasOutput(const char* name) const { return host().hasOutput(name); }

void Device::getOutputs(char*** names, int* count) const {
  if (names && count) {
    host().getOutputs(names, count);
  }
}

} // namespace simulation
} // namespace plugin
