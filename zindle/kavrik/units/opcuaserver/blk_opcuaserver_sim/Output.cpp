#include "Output.h"

#include <cstdint>

#include "plugin/simulation/DeviceCallback.h"

namespace kavrik {
namespace units {
namespace opcuaserver {

Output::Output(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE), _node(readStateVariable("nodeid").toString()) {}

void Output::start() {
  // A host that fills the state only after making the block leaves the name empty until now.
  if (_node.empty()) {
    _node = readStateVariable("nodeid").toString();
  }
}

void Output::step() {
  plugin::simulation::DeviceCallback* const device = getDeviceCallback();
  if (!device) {
    return;
  }
  const std::int32_t value = read(_value).toInt32();
  device->writeOutput(_node.c_str(), Variant(value));
}

} // namespace opcuaserver
} // namespace units
} // namespace kavrik
