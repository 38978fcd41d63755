#ifndef KAVRIK_UNITS_BASIC_BITWISE_BITWISETEST_H
#define KAVRIK_UNITS_BASIC_BITWISE_BITWISETEST_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace bitwise {

/// Writes 1 to "result" when bit "bit" of "input" is set, else 0 (a negative bit number tests bit 0, others
/// count modulo 32).
class BitwiseTest : public plugin::simulation::Unit {
public:
  explicit BitwiseTest(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  plugin::simulation::BoundVariable _bit{plugin::simulation::INPUT_VARIABLE, "bit"};
  plugin::simulation::BoundVariable _input{plugin::simulation::INPUT_VARIABLE, "input"};
  plugin::simulation::BoundVariable _result{plugin::simulation::OUTPUT_VARIABLE, "result"};
};

} // namespace bitwise
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
