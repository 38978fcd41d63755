#ifndef KAVRIK_UNITS_BASIC_LOGIC_NAND_FL_H
#define KAVRIK_UNITS_BASIC_LOGIC_NAND_FL_H

#include "LogicGate.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

/// "Q" is true for the one step in which the and of the eight inputs falls: all true at the previous step, at
/// least one false now.
class NAND_FL : public LogicGate {
public:
  explicit NAND_FL(plugin::simulation::UnitDelegate& delegate);
  void start() override;
  void step() override;

private:
  bool _previous[INPUT_COUNT];
};

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
