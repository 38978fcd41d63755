#ifndef KAVRIK_UNITS_BASIC_GENERATOR_RANDOM_H
#define KAVRIK_UNITS_BASIC_GENERATOR_RANDOM_H

#include "plugin/simulation/Unit.h"
#include "tyk/core/Timer.h"

namespace kavrik {
namespace units {
namespace basic {
namespace generator {

/// Writes a pseudo-random float from "min" up to "max" to "value" at every step. Each start seeds
/// the calling thread's generator with the milliseconds on the library's timer.
class Random : public plugin::simulation::Unit {
public:
  explicit Random(plugin::simulation::UnitDelegate& delegate);

  void start() override;
  void step() override;

protected:
  /// Shared by every random block of the process; started by the first start of one.
  static tyk::core::Timer _timer;
  plugin::simulation::BoundVariable _min{plugin::simulation::INPUT_VARIABLE, "min"};
  plugin::simulation::BoundVariable _max{plugin::simulation::INPUT_VARIABLE, "max"};
  plugin::simulation::BoundVariable _value{plugin::simulation::OUTPUT_VARIABLE, "value"};
};

} // namespace generator
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
