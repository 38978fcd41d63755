#ifndef KAVRIK_UNITS_DISPLAY_SCOPE_H
#define KAVRIK_UNITS_DISPLAY_SCOPE_H

#include <vector>

#include "kavrik/units/BoundPorts.h"
#include "kavrik/units/display/ScopeChannels.h"
#include "plugin/simulation/Unit.h"
#include "tyk/core/Timer.h"

namespace kavrik {
namespace units {
namespace display {

/// Samples its sixteen inputs every cycle: state variable "chNpoint" receives (milliseconds since
/// the program started, input N as float), 0 for an input without a number.
class Scope : public plugin::simulation::Unit {
public:
  static constexpr int _numChannels = scopeChannelCount;
  static constexpr const char* const* _channelNames = scopeChannelNames;
  static constexpr const char* const* _channelPointNames = scopeChannelPointNames;

  explicit Scope(plugin::simulation::UnitDelegate& delegate);
  /// The same on a clock of the caller's, so that tests control the time stamps.
  Scope(plugin::simulation::UnitDelegate& delegate, const tyk::core::Timer::Clock& clock);

  void start() override;
  void stop() override;
  void step() override;

private:
  tyk::core::Timer _timer;
  /// The inputs "ch0" to "ch15" and the state variables of their samples, by channel.
  std::vector<plugin::simulation::BoundVariable> _channels =
      boundPorts(plugin::simulation::INPUT_VARIABLE, scopeChannelNames);
  std::vector<plugin::simulation::BoundVariable> _points =
      boundPorts(plugin::simulation::STATE_VARIABLE, scopeChannelPointNames);
};

} // namespace display
} // namespace units
} // namespace kavrik

#endif
