#ifndef KAVRIK_UNITS_BASIC_BITWISE_BITWISESHIFTRIGHT_H
#define KAVRIK_UNITS_BASIC_BITWISE_BITWISESHIFTRIGHT_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace bitwise {

/// Writes "input" shifted right arithmetically by the low five bits of "shift" to "result".
class BitwiseShiftRight : public plugin::simulation::Unit {
public:
  explicit BitwiseShiftRight(plugin::simulation::UnitDelegate& delegate);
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
