#ifndef KAVRIK_UNITS_BASIC_BITWISE_BITWISENOT_H
#define KAVRIK_UNITS_BASIC_BITWISE_BITWISENOT_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace bitwise {

/// Writes "operand" with every bit inverted to "result".
class BitwiseNot : public plugin::simulation::Unit {
public:
  explicit BitwiseNot(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  plugin::simulation::BoundVariable _operand{plugin::simulation::INPUT_VARIABLE, "operand"};
  plugin::simulation::BoundVariable _result{plugin::simulation::OUTPUT_VARIABLE, "result"};
};

} // namespace bitwise
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
