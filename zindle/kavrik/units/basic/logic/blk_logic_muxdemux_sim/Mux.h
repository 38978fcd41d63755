#ifndef KAVRIK_UNITS_BASIC_LOGIC_MUX_H
#define KAVRIK_UNITS_BASIC_LOGIC_MUX_H

#include <vector>

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

/// Multiplexer: writes the input "i" + "select" (0 to 9) unchanged to "out", or the integer 0 when
/// "select" names no channel.
class Mux : public plugin::simulation::Unit {
public:
  explicit Mux(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  std::vector<plugin::simulation::BoundVariable> _inputs;
  plugin::simulation::BoundVariable _select{plugin::simulation::INPUT_VARIABLE, "select"};
  plugin::simulation::BoundVariable _out{plugin::simulation::OUTPUT_VARIABLE, "out"};
};

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
