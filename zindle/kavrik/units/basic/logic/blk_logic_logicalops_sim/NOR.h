#ifndef KAVRIK_UNITS_BASIC_LOGIC_NOR_H
#define KAVRIK_UNITS_BASIC_LOGIC_NOR_H

#include "LogicGate.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

/// "Q" is true when no input is true.
class NOR : public LogicGate {
public:
  explicit NOR(plugin::simulation::UnitDelegate& delegate);
  void step() override;
};

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
