#ifndef KAVRIK_UNITS_BASIC_LOGIC_SH_H
#define KAVRIK_UNITS_BASIC_LOGIC_SH_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

/// Sample-and-hold element: while "sample" is true it passes "in" on to "out" unchanged (the same
/// variant, change stamp included) and keeps it; while "sample" is false it writes nothing.
class SH : public plugin::simulation::Unit {
public:
  explicit SH(plugin::simulation::UnitDelegate& delegate);

  void start() override;
  void step() override;

private:
  Variant _held;
  plugin::simulation::BoundVariable _sample{plugin::simulation::INPUT_VARIABLE, "sample"};
  plugin::simulation::BoundVariable _in{plugin::simulation::INPUT_VARIABLE, "in"};
  plugin::simulation::BoundVariable _out{plugin::simulation::OUTPUT_VARIABLE, "out"};
};

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
