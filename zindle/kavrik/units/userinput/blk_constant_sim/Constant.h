#ifndef KAVRIK_UNITS_USERINPUT_CONSTANT_H
#define KAVRIK_UNITS_USERINPUT_CONSTANT_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace userinput {

/// Passes the value typed into the block symbol ("value") on to "out" as the very same value, so
/// that its change stamp stays and downstream blocks see a change only when the user made one.
class Constant : public plugin::simulation::Unit {
public:
  explicit Constant(plugin::simulation::UnitDelegate& delegate);

  void step() override;

private:
  plugin::simulation::BoundVariable _value{plugin::simulation::INPUT_VARIABLE, "value"};
  plugin::simulation::BoundVariable _out{plugin::simulation::OUTPUT_VARIABLE, "out"};
};

} // namespace userinput
} // namespace units
} // namespace kavrik

#endif
