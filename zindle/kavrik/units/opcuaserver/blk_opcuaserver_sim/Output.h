#ifndef KAVRIK_UNITS_OPCUASERVER_OUTPUT_H
#define KAVRIK_UNITS_OPCUASERVER_OUTPUT_H

#include <string>

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace opcuaserver {

/// Publishes input "value" in the client-read node named by the state variable "nodeid" ("out1"
/// to "out8"): the device output of that name, written whenever the block is stepped (the device
/// keeps it in between).
class Output : public plugin::simulation::Unit {
public:
  explicit Output(plugin::simulation::UnitDelegate& delegate);

  void start() override;
  void step() override;

private:
  std::string _node;
  plugin::simulation::BoundVariable _value{plugin::simulation::INPUT_VARIABLE, "value"};
};

} // namespace opcuaserver
} // namespace units
} // namespace kavrik

#endif
