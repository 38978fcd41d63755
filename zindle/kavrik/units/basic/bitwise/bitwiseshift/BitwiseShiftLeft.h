#ifndef KAVRIK_UNITS_BASIC_BITWISE_BITWISESHIFT_BITWISESHIFTLEFT_H
#define KAVRIK_UNITS_BASIC_BITWISE_BITWISESHIFT_BITWISESHIFTLEFT_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace bitwise {
namespace bitwiseshift {

/// Writes "input" shifted left by the low five bits of "shift" to "result".
class BitwiseShiftLeft : public plugin::simulation::Unit {
public:
  explicit BitwiseShiftLeft(plugin::simulation::UnitDelegate& delegate);
  void step() override;
};

} // namespace bitwiseshift
} // namespace bitwise
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
