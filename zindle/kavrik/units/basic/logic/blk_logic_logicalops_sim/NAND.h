#ifndef KAVRIK_UNITS_BASIC_LOGIC_NAND_H
#define KAVRIK_UNITS_BASIC_LOGIC_NAND_H

#include "LogicGate.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

/// "Q" is true when not all eight inputs are true.
class NAND : public LogicGate {
public:
  explicit NAND(plugin::simulation::UnitDelegate& delegate);
  void step() override;
};

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
