#include "Input.h"

#include "plugin/simulation/DeviceCallback.h"

namespace kavrik {
namespace units {
namespace opcuaserver {

Input::Input(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE), _node(readStateVariable("nodeid").toString()) {}

void Input::start() {
  _last = 0;
  // A host that fills the state only after making the block leaves the name empty until now.
  if (_node.empty()) {
    _node = readStateVariable("nodeid").toString();
  }
}

void Input::step() {
  plugin::simulation::DeviceCallback* const device = getDeviceCallback();
  if (!device) {
    return;
  }
  const std::int32_t value = device->readInput(_node.c_str()).toInt32();
  if (value != _last) {
    _last = value;
    write(_value, Variant(value));
  }
}

} // namespace opcuaserver
} // namespace units
} // namespace kavrik
