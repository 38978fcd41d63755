#ifndef KAVRIK_UNITS_BASIC_LOGIC_LOGICGATE_H
#define KAVRIK_UNITS_BASIC_LOGIC_LOGICGATE_H

#include <vector>

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

/// What the logic blocks share: boolean inputs named "1" to "8", one boolean output "Q", a step in
/// every cycle so that edges and flip-flops see every step.
class LogicGate : public plugin::simulation::Unit {
public:
  static constexpr int INPUT_COUNT = 8;

protected:
  explicit LogicGate(plugin::simulation::UnitDelegate& delegate);

  /// Input number `number` (1 to 8) as a boolean.
  bool readGateInput(int number);
  /// Reads "1" to "8" in order and stops at the first that reads as `value`; true when one did.
  bool findInput(bool value);
  void writeQ(bool q);

private:
  std::vector<plugin::simulation::BoundVariable> _inputs;
  plugin::simulation::BoundVariable _q{plugin::simulation::OUTPUT_VARIABLE, "Q"};
};

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
