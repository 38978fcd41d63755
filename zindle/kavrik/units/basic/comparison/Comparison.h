#ifndef KAVRIK_UNITS_BASIC_COMPARISON_COMPARISON_H
#define KAVRIK_UNITS_BASIC_COMPARISON_COMPARISON_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace comparison {

/// The absolute tolerance of equality and inequality: 2^-22, twice the float machine epsilon.
inline constexpr float equalityTolerance = 0x1p-22f;

/// Base of the blocks that compare "op1" with "op2" as floats and write one boolean. Any
/// comparison with a NaN is false.
class Comparison : public plugin::simulation::Unit {
protected:
  /// Writes its result to the output `output`.
  Comparison(plugin::simulation::UnitDelegate& delegate, const char* output)
      : Unit(delegate, plugin::simulation::STEP_ON_CHANGE),
        _output(plugin::simulation::OUTPUT_VARIABLE, output) {}

  /// Reads "op1", then "op2", and writes test(op1, op2) to the output.
  template <class Test> void compare(Test test) {
    const float op1 = read(_op1).toFloat();
    const float op2 = read(_op2).toFloat();
    write(_output, Variant(static_cast<bool>(test(op1, op2))));
  }

private:
  plugin::simulation::BoundVariable _op1{plugin::simulation::INPUT_VARIABLE, "op1"};
  plugin::simulation::BoundVariable _op2{plugin::simulation::INPUT_VARIABLE, "op2"};
  plugin::simulation::BoundVariable _output;
};

} // namespace comparison
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
