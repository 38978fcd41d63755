#ifndef KAVRIK_UNITS_BASIC_FILTER_MEAN_H
#define KAVRIK_UNITS_BASIC_FILTER_MEAN_H

#include "plugin/simulation/Unit.h"
#include "tyk/core/memory/MeanBuffer.h"

namespace kavrik {
namespace units {
namespace basic {
namespace filter {

/// Moving average of "x" over the last "n" steps, written to "y". The slots start at 0.0, so the
/// output ramps up over the first n steps; an "n" of 0 or below counts as 1. An "n" above
/// MaxWindow is refused with a PluginException, at creation and at every step.
class Mean : public plugin::simulation::Unit {
public:
  /// Largest window: 2^20 steps (4 MiB), hours of samples at any time slice a run uses.
  static const int MaxWindow = 1 << 20;

  explicit Mean(plugin::simulation::UnitDelegate& delegate);

  void step() override;

private:
  tyk::core::memory::MeanBuffer<float> _buffer;
  plugin::simulation::BoundVariable _x{plugin::simulation::INPUT_VARIABLE, "x"};
  plugin::simulation::BoundVariable _n{plugin::simulation::INPUT_VARIABLE, "n"};
  plugin::simulation::BoundVariable _y{plugin::simulation::OUTPUT_VARIABLE, "y"};
};

} // namespace filter
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
