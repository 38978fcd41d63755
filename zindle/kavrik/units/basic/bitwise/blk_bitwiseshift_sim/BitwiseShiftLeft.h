#ifndef KAVRIK_UNITS_BASIC_BITWISE_BITWISESHIFTLEFT_H
#define KAVRIK_UNITS_BASIC_BITWISE_BITWISESHIFTLEFT_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace bitwise {

/// Writes "input" shifted left by the low five bits of "shift" to "result".
class BitwiseShiftLeft : public plugin::simulation::Unit {
public:
  explicit BitwiseShiftLeft(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  plugin::simulation::BoundVariable _input{plugin::simulation::INPUT_VARIABLE, "input"};
  plugin::simulation::BoundVariable _shift{plugin::simulation::INPUT_VARIABLE, "shift"};
  plugin::simulation::BoundVariable _result{plugin::simulation::OUTPUT_VARIABLE, "result"};
};

} // namespace bitwise
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
