#ifndef KAVRIK_UNITS_BASIC_LOGIC_AND_FL_H
#define KAVRIK_UNITS_BASIC_LOGIC_AND_FL_H

#include "EdgeGate.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

/// "Q" is true for the one step in which the and of the eight inputs rises: all true now, at least one false
/// at the previous step.
class AND_FL : public EdgeGate {
public:
  explicit AND_FL(plugin::simulation::UnitDelegate& delegate);
  void step() override;
};

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
