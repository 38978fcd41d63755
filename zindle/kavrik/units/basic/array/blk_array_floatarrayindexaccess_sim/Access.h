#ifndef KAVRIK_UNITS_BASIC_ARRAY_ACCESS_H
#define KAVRIK_UNITS_BASIC_ARRAY_ACCESS_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace array {

/// Writes the element of "array" at the 1-based position "index" (positions below 1 select the first) to
/// "value", or 0.0 beyond the end.
class Access : public plugin::simulation::Unit {
public:
  explicit Access(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  plugin::simulation::BoundVariable _array{plugin::simulation::INPUT_VARIABLE, "array"};
  plugin::simulation::BoundVariable _index{plugin::simulation::INPUT_VARIABLE, "index"};
  plugin::simulation::BoundVariable _value{plugin::simulation::OUTPUT_VARIABLE, "value"};
};

} // namespace array
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
