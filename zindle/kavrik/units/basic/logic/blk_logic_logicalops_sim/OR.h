#ifndef KAVRIK_UNITS_BASIC_LOGIC_OR_H
#define KAVRIK_UNITS_BASIC_LOGIC_OR_H

#include "LogicGate.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

/// "Q" is true when at least one input is true.
class OR : public LogicGate {
public:
  explicit OR(plugin::simulation::UnitDelegate& delegate);
  void step() override;
};

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
