/*
 * Forwards the input value to a device output. start() must run before step(), as it sets the
 * output's name.
 */
#include "Writer.h"

#include "plugin/simulation/DeviceCallback.h"

namespace kavrik {
namespace units {
namespace dataexchange {
namespace io {

Writer::Writer(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void Writer::start() {
  const char* name = getVariantName();
  // Constructing a std::string from a null pointer is undefined, so null becomes an empty name.
  _variable = name ? name : "";
}

void Writer::step() {
  plugin::simulation::DeviceCallback* device = getDeviceCallback();
  if (!device) {
    return;
  }
  device->writeOutput(_variable.c_str(), read(_value));
}

} // namespace io
} // namespace dataexchange
} // namespace units
} // namespace kavrik
