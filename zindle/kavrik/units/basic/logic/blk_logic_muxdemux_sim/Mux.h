#ifndef KAVRIK_UNITS_BASIC_LOGIC_MUX_H
#define KAVRIK_UNITS_BASIC_LOGIC_MUX_H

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
};

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
