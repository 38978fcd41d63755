#ifndef KAVRIK_UNITS_BASIC_BITWISE_BINARYBITWISE_H
#define KAVRIK_UNITS_BASIC_BITWISE_BINARYBITWISE_H

#include <cstdint>

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace bitwise {

/// A block that reads "op1", then "op2", as 32-bit integers and writes Op of the two to "result".
template <class Op> class BinaryBitwise : public plugin::simulation::Unit {
public:
  explicit BinaryBitwise(plugin::simulation::UnitDelegate& delegate)
      : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

  void step() override {
    const std::int32_t op1 = read(_op1).toInt();
    const std::int32_t op2 = read(_op2).toInt();
    write(_result, Variant(static_cast<std::int32_t>(Op()(op1, op2))));
  }

private:
  plugin::simulation::BoundVariable _op1{plugin::simulation::INPUT_VARIABLE, "op1"};
  plugin::simulation::BoundVariable _op2{plugin::simulation::INPUT_VARIABLE, "op2"};
  plugin::simulation::BoundVariable _result{plugin::simulation::OUTPUT_VARIABLE, "result"};
};

} // namespace bitwise
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
