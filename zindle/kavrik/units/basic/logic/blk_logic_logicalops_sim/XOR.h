#ifndef KAVRIK_UNITS_BASIC_LOGIC_XOR_H
#define KAVRIK_UNITS_BASIC_LOGIC_XOR_H

#include "LogicGate.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

/// "Q" is true when inputs "1" and "2" differ.
class XOR : public LogicGate {
public:
  explicit XOR(plugin::simulation::UnitDelegate& delegate);
  void step() override;
};

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
