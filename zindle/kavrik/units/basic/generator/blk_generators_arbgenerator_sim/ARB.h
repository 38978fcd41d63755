#ifndef KAVRIK_UNITS_BASIC_GENERATOR_ARB_H
#define KAVRIK_UNITS_BASIC_GENERATOR_ARB_H

#include <cstdint>

#include "plugin/simulation/Unit.h"
#include "tyk/core/Timer.h"

namespace kavrik {
namespace units {
namespace basic {
namespace generator {

/// Plays the curve on "points" periodically, scaled by "amplitude", on "y". When "timescale"
/// equals the "timescale_minimum" read at start the curve advances one x unit per step, otherwise
/// one x unit per "timescale" milliseconds. While it runs the dialog's cross follows the phase
/// through the state variables "showCross" and "crossPoint".
class ARB : public plugin::simulation::Unit {
public:
  explicit ARB(plugin::simulation::UnitDelegate& delegate);

  void start() override;
  void stop() override;
  void step() override;

protected:
  tyk::core::Timer _timer;
  /// Counted in unsigned arithmetic, so that it wraps instead of overflowing.
  std::uint32_t _stepCounter;
  std::int32_t _timescaleMinimum;
  /// Kept for the dialog's range only; no step uses it.
  std::int32_t _timescaleMaximum;
  plugin::simulation::BoundVariable _timescale{plugin::simulation::INPUT_VARIABLE, "timescale"};
  plugin::simulation::BoundVariable _amplitude{plugin::simulation::INPUT_VARIABLE, "amplitude"};
  plugin::simulation::BoundVariable _points{plugin::simulation::INPUT_VARIABLE, "points"};
  plugin::simulation::BoundVariable _y{plugin::simulation::OUTPUT_VARIABLE, "y"};
  plugin::simulation::BoundVariable _crossPoint{plugin::simulation::STATE_VARIABLE, "crossPoint"};
};

} // namespace generator
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
