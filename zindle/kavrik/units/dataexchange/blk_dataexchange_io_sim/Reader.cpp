#include "Reader.h"

#include "plugin/simulation/DeviceCallback.h"

namespace kavrik {
namespace units {
namespace dataexchange {
namespace io {

Reader::Reader(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE) {}

void Reader::start() {
  const char* name = getVariantName();
  _variable = name ? name : "";
  // A stamp drawn now is carried by no value, so the device's current value counts as new.
  _last = tyk::core::variant::Id();
}

void Reader::step() {
  plugin::simulation::DeviceCallback* device = getDeviceCallback();
  if (!device) {
    return;
  }
  const Variant value = device->readInput(_variable.c_str());
  // A device without a value for the channel yet answers with an empty one, fresh on every read;
  // that is no received value.
  if (value.isEmpty() || value.id() == _last) {
    return;
  }
  _last = value.id();
  write(_value, value);
}

} // namespace io
} // namespace dataexchange
} // namespace units
} // namespace kavrik
