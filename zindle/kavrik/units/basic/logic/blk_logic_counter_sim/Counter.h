#ifndef KAVRIK_UNITS_BASIC_LOGIC_COUNTER_H
#define KAVRIK_UNITS_BASIC_LOGIC_COUNTER_H

#include <cstdint>

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

/// Counts edges of the boolean input "in": rising edges while "countOnRisingEdge" is true, falling
/// edges while "countOnFallingEdge" is true, at most one count per step. The count is loaded from
/// "init" at the first step after start() and in every step in which "rst" is true; it is written
/// to "out" at every step.
class Counter : public plugin::simulation::Unit {
public:
  explicit Counter(plugin::simulation::UnitDelegate& delegate);

  void start() override;
  void step() override;
  /// Changes the count by one; the count wraps around at the limits of the 32-bit range.
  virtual void doCount() = 0;

protected:
  std::int32_t _count;

private:
  bool _firstStep;
  bool _previousIn;
  plugin::simulation::BoundVariable _init{plugin::simulation::INPUT_VARIABLE, "init"};
  plugin::simulation::BoundVariable _countOnRisingEdge{plugin::simulation::INPUT_VARIABLE,
                                                       "countOnRisingEdge"};
  plugin::simulation::BoundVariable _countOnFallingEdge{plugin::simulation::INPUT_VARIABLE,
                                                        "countOnFallingEdge"};
  plugin::simulation::BoundVariable _in{plugin::simulation::INPUT_VARIABLE, "in"};
  plugin::simulation::BoundVariable _rst{plugin::simulation::INPUT_VARIABLE, "rst"};
  plugin::simulation::BoundVariable _out{plugin::simulation::OUTPUT_VARIABLE, "out"};
};

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
