#ifndef KAVRIK_UNITS_BASIC_LOGIC_NAND_FL_H
#define KAVRIK_UNITS_BASIC_LOGIC_NAND_FL_H

#include "EdgeGate.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

/// "Q" is true for the one step in which the and of the eight inputs falls: all true at the previous step, at
/// least one false now.
class NAND_FL : public EdgeGate {
public:
  explicit NAND_FL(plugin::simulation::UnitDelegate& delegate);
  void step() override;
};

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
