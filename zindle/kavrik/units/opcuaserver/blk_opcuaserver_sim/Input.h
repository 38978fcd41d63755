#ifndef KAVRIK_UNITS_OPCUASERVER_INPUT_H
#define KAVRIK_UNITS_OPCUASERVER_INPUT_H

#include <cstdint>
#include <string>

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace opcuaserver {

/// Brings the client-written node named by the state variable "nodeid" ("in1" to "in8") into the
/// diagram: the device input of that name as output "value", written when it changed.
class Input : public plugin::simulation::Unit {
public:
  explicit Input(plugin::simulation::UnitDelegate& delegate);

  void start() override;
  void step() override;

private:
  std::string _node;
  plugin::simulation::BoundVariable _value{plugin::simulation::OUTPUT_VARIABLE, "value"};
  std::int32_t _last = 0;
};

} // namespace opcuaserver
} // namespace units
} // namespace kavrik

#endif
