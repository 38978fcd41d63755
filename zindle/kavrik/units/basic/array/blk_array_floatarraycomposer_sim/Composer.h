#ifndef KAVRIK_UNITS_BASIC_ARRAY_COMPOSER_H
#define KAVRIK_UNITS_BASIC_ARRAY_COMPOSER_H

#include <vector>

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace array {

/// Concatenates the float arrays on "i1" to "i10", skipping empty inputs, into "array".
class Composer : public plugin::simulation::Unit {
public:
  explicit Composer(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  std::vector<plugin::simulation::BoundVariable> _inputs;
  plugin::simulation::BoundVariable _array{plugin::simulation::OUTPUT_VARIABLE, "array"};
};

} // namespace array
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
