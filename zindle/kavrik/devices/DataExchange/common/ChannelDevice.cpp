/*
 * Converts channel values to the kind their channel declares, forwards messages to the host and
 * shuts the gate when the device goes away. readChannels() in the header calls asChannelKind() for
 * each input that has a channel, and the result comes from a cache keyed by channel name.
 */
#include "ChannelDevice.h"

#include <string>
#include <typeinfo>

#include "tyk/core/Vector.h"

namespace dxdevice {

using tyk::core::variant::Variant;

ChannelDevice::ChannelDevice(plugin::simulation::DeviceDelegate& delegate)
    : QObject(nullptr), plugin::simulation::Device(delegate, nullptr) {}

// shutGate() waits on the mutex that guarded() holds while a handler runs. A derived class whose
// handlers use its own members has to shut the gate in its own destructor, since those members are
// gone by the time this one runs.
ChannelDevice::~ChannelDevice() { shutGate(); }

namespace {

const std::type_info& kindOf(tyk::dataexchange::DataType type) {
  using namespace tyk::dataexchange;
  switch (type) {
  case U32:
    return typeid(unsigned int);
  case I32:
    return typeid(int);
  case FLOAT32:
    return typeid(float);
  case STRING:
    return typeid(std::string);
  case FLOATARRAY:
    return typeid(tyk::core::Vector<float>);
  default:
    // void stands for a type without a kind here; asChannelKind() then passes the value through
    // unconverted.
    return typeid(void);
  }
}

Variant convert(tyk::dataexchange::DataType type, const Variant& value) {
  using namespace tyk::dataexchange;
  bool ok = false;
  Variant out;
  switch (type) {
  case U32:
    out = Variant(value.toUInt(&ok));
    break;
  case I32:
    out = Variant(value.toInt(&ok));
    break;
  case FLOAT32:
    out = Variant(value.toFloat(&ok));
    break;
  case STRING:
    out = Variant(value.toString(&ok));
    break;
  case FLOATARRAY:
    out = Variant(value.toFloatVector(&ok));
    break;
  default:
    break;
  }
  // A failed conversion yields an empty value, which readChannels() does not write while the table
  // holds data, so the input keeps what it had.
  return ok ? out : Variant();
}

} // namespace

Variant ChannelDevice::asChannelKind(const QString& channel, tyk::dataexchange::DataType type,
                                     const Variant& value) {
  const std::type_info& kind = kindOf(type);
  if (value.isEmpty() || value.type() == kind || kind == typeid(void)) {
    return value;
  }
  Converted& converted = _converted[channel];
  // A failed conversion is remembered too, so an unconvertible value is tried once and not again
  // at every step.
  if (converted.source != value.id()) {
    // Converted once per received value, so that the input's change stamp moves only with it.
    converted.source = value.id();
    converted.value = convert(type, value);
  }
  return converted.value;
}

void ChannelDevice::post(int role, const Variant& value) {
  postMessage(static_cast<plugin::plugin::DataRole>(role), value);
}

void ChannelDevice::postText(int role, const QString& text) { post(role, Variant(text)); }

void ChannelDevice::shutGate() {
  std::lock_guard<std::mutex> lock(_gateLock);
  _gateOpen = false;
}

} // namespace dxdevice
