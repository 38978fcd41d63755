#ifndef KAVRIK_UNITS_BASIC_ARITHMETIC_OPERANDFOLD_H
#define KAVRIK_UNITS_BASIC_ARITHMETIC_OPERANDFOLD_H

#include <cstddef>
#include <vector>

#include "kavrik/units/BoundPorts.h"
#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {

/// Base of the blocks that combine many float inputs one after the other into one float output:
/// sum, difference, product, minimum and maximum. The inputs and the output are bound once.
class OperandFold : public plugin::simulation::Unit {
protected:
  /// The operand inputs `names`, in the order a step reads them, and the output `result`.
  template <std::size_t N>
  OperandFold(plugin::simulation::UnitDelegate& delegate, const char* const (&names)[N], const char* result)
      : Unit(delegate, plugin::simulation::STEP_ON_CHANGE),
        _operands(boundPorts(plugin::simulation::INPUT_VARIABLE, names)),
        _result(plugin::simulation::OUTPUT_VARIABLE, result) {}

  /// The operand at `index` as a float.
  float operand(std::size_t index) { return read(_operands[index]).toFloat(); }
  /// Reads the operands from `first` on in their order, each as a float, and combines each with
  /// the running value: running = combine(running, value), starting from `start`.
  template <class Combine> float fold(float start, std::size_t first, Combine combine) {
    float running = start;
    for (std::size_t i = first; i < _operands.size(); ++i) {
      running = combine(running, read(_operands[i]).toFloat());
    }
    return running;
  }
  void writeResult(float value) { write(_result, Variant(value)); }

private:
  std::vector<plugin::simulation::BoundVariable> _operands;
  plugin::simulation::BoundVariable _result;
};

} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
