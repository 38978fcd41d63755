#ifndef KAVRIK_UNITS_BASIC_ARRAY_SPLITTER_H
#define KAVRIK_UNITS_BASIC_ARRAY_SPLITTER_H

#include <vector>

#include "plugin/simulation/Unit.h"
#include "tyk/core/Vector.h"

namespace kavrik {
namespace units {
namespace basic {
namespace array {

/// Spreads the first ten elements of "array" (missing ones read as 0.0) over "o1" to "o10", writing only the
/// positions whose value changed since the last step.
class Splitter : public plugin::simulation::Unit {
public:
  explicit Splitter(plugin::simulation::UnitDelegate& delegate);
  void start() override;
  void step() override;

private:
  /// The ten values written last (0.0 where none was written); empty until start().
  tyk::core::Vector<float> _last;
  plugin::simulation::BoundVariable _array{plugin::simulation::INPUT_VARIABLE, "array"};
  std::vector<plugin::simulation::BoundVariable> _outputs;
};

} // namespace array
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
