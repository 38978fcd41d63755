#ifndef KAVRIK_UNITS_BASIC_GENERATOR_TIMER_H
#define KAVRIK_UNITS_BASIC_GENERATOR_TIMER_H

#include "plugin/simulation/Unit.h"
#include "tyk/core/Timer.h"

namespace kavrik {
namespace units {
namespace basic {
namespace generator {

/// Writes the milliseconds since its start to "time". While "reset" is true it writes 0.0 once and
/// then nothing; after "reset" falls it writes the stopped timer's reading once and counts anew.
class Timer : public plugin::simulation::Unit {
public:
  explicit Timer(plugin::simulation::UnitDelegate& delegate);

  void start() override;
  void step() override;

protected:
  tyk::core::Timer _timer;
  bool _reset;
  plugin::simulation::BoundVariable _resetInput{plugin::simulation::INPUT_VARIABLE, "reset"};
  plugin::simulation::BoundVariable _time{plugin::simulation::OUTPUT_VARIABLE, "time"};
};

} // namespace generator
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
