#ifndef KAVRIK_UNITS_BASIC_ARRAY_DECOMPOSER_H
#define KAVRIK_UNITS_BASIC_ARRAY_DECOMPOSER_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace array {

/// Writes the part of "array" from the 1-based position "start" with at most "length" elements to "subarray".
class Decomposer : public plugin::simulation::Unit {
public:
  explicit Decomposer(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  plugin::simulation::BoundVariable _array{plugin::simulation::INPUT_VARIABLE, "array"};
  plugin::simulation::BoundVariable _start{plugin::simulation::INPUT_VARIABLE, "start"};
  plugin::simulation::BoundVariable _length{plugin::simulation::INPUT_VARIABLE, "length"};
  plugin::simulation::BoundVariable _subarray{plugin::simulation::OUTPUT_VARIABLE, "subarray"};
};

} // namespace array
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
