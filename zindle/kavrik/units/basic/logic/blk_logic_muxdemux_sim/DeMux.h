#ifndef KAVRIK_UNITS_BASIC_LOGIC_DEMUX_H
#define KAVRIK_UNITS_BASIC_LOGIC_DEMUX_H

#include <cstdint>
#include <vector>

#include "plugin/simulation/Unit.h"
#include "tyk/core/variant/Id.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

/// Demultiplexer: forwards "in" unchanged to the output "f" + "select" (0 to 9) when a value with a
/// new change stamp arrives or the selected output was cleared meanwhile; every other output that
/// holds a forwarded value is cleared to the integer 0, once.
class DeMux : public plugin::simulation::Unit {
public:
  explicit DeMux(plugin::simulation::UnitDelegate& delegate);
  void step() override;

  /// Writes 0 to every output other than `spare` (-1: none) that holds a forwarded value and
  /// forgets its stamp.
  void resetOutputs(std::int32_t spare);

private:
  /// Per output, the stamp of the value last forwarded to it; null when cleared or never written.
  std::vector<tyk::core::variant::Id> _forwarded;
  plugin::simulation::BoundVariable _select{plugin::simulation::INPUT_VARIABLE, "select"};
  plugin::simulation::BoundVariable _in{plugin::simulation::INPUT_VARIABLE, "in"};
  std::vector<plugin::simulation::BoundVariable> _outputs;
};

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
