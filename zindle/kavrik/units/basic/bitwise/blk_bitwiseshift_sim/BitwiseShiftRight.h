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
};

} // namespace bitwise
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
