#ifndef KAVRIK_UNITS_BASIC_ARITHMETIC_OPERANDFOLD_H
#define KAVRIK_UNITS_BASIC_ARITHMETIC_OPERANDFOLD_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

/// Base of the blocks that combine many float inputs one after the other: sum, difference,
/// product, minimum and maximum.
class OperandFold : public plugin::simulation::Unit {
protected:
  explicit OperandFold(plugin::simulation::UnitDelegate& delegate)
      : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

  /// Reads the inputs from `begin` to `end` in that order, each as a float, and combines each
  /// with the running value: running = combine(running, value), starting from `start`.
  template <class Combine>
  float fold(float start, const char* const* begin, const char* const* end, Combine combine) {
    float running = start;
    for (const char* const* input = begin; input != end; ++input) {
      running = combine(running, readInput(*input).toFloat());
    }
    return running;
  }
};

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
