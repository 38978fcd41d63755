#ifndef KAVRIK_UNITS_BASIC_LOGIC_NOT_H
#define KAVRIK_UNITS_BASIC_LOGIC_NOT_H

#include "LogicGate.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

/// "Q" is the negation of input "1".
class NOT : public LogicGate {
public:
  explicit NOT(plugin::simulation::UnitDelegate& delegate);
  void step() override;
};

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
