#ifndef KAVRIK_UNITS_BASIC_LOGIC_AND_H
#define KAVRIK_UNITS_BASIC_LOGIC_AND_H

#include "LogicGate.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

/// "Q" is true when all eight inputs are true.
class AND : public LogicGate {
public:
  explicit AND(plugin::simulation::UnitDelegate& delegate);
  void step() override;
};

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
