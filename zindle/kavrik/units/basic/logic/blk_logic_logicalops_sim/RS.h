#ifndef KAVRIK_UNITS_BASIC_LOGIC_RS_H
#define KAVRIK_UNITS_BASIC_LOGIC_RS_H

#include "LogicGate.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

/// Set/reset flip-flop: "S" sets, "R" resets (reset wins), "Par" true holds the state.
class RS : public LogicGate {
public:
  explicit RS(plugin::simulation::UnitDelegate& delegate);
  void start() override;
  void step() override;

private:
  bool _state;
  plugin::simulation::BoundVariable _r{plugin::simulation::INPUT_VARIABLE, "R"};
  plugin::simulation::BoundVariable _s{plugin::simulation::INPUT_VARIABLE, "S"};
  plugin::simulation::BoundVariable _par{plugin::simulation::INPUT_VARIABLE, "Par"};
};

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
