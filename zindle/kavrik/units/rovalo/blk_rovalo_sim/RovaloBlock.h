#ifndef KAVRIK_UNITS_ROVALO_ROVALOBLOCK_H
#define KAVRIK_UNITS_ROVALO_ROVALOBLOCK_H

#include <string>

#include "plugin/simulation/DeviceCallback.h"
#include "plugin/simulation/Unit.h"
#include "tyk/core/variant/Variant.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The last value a block wrote to an output that it writes on change. A float differs whenever the
/// two compare unequal, so a NaN always counts as a change.
template <class T> class LastValue {
public:
  void reset() { _value = T(); }
  /// True (and the value kept) when `value` differs from the last one.
  bool changed(const T& value) {
    if (value == _value) {
      return false;
    }
    _value = value;
    return true;
  }
  const T& value() const { return _value; }

private:
  T _value = T();
};

/// Base of the robot blocks that read or write the variables of their robot device. The device
/// callback is asked for at every step and used for that step only. A unit that belongs to no
/// device skips its steps, keeps its outputs and logs one Warning per run.
class RovaloBlock : public plugin::simulation::Unit {
public:
  void start() final;
  void step() final;

protected:
  typedef tyk::core::variant::Variant Variant;
  typedef plugin::simulation::DeviceCallback Device;

  RovaloBlock(plugin::simulation::UnitDelegate& delegate, plugin::simulation::UnitBehavior_t behavior,
              const char* typeId);

  /// Resets the values kept between steps; called by start.
  virtual void reset() {}
  /// One step with this step's device.
  virtual void run(Device& device) = 0;

  /// The channel number in the unit's state variable, 0 to 9 as the device's one-digit channel
  /// names allow. Any other number refuses the block with a Warning and a PluginException.
  int channel(const char* stateVariable) const;

  /// Writes `value` to the output when it differs from the last value written there.
  template <class T>
  void writeOnChange(plugin::simulation::BoundVariable& output, LastValue<T>& last, const T& value) {
    if (last.changed(value)) {
      write(output, Variant(value));
    }
  }

  /// Adds one to a device usage counter (an unsigned state variable of the device).
  static void bump(Device& device, const char* counter);

  const char* typeId() const { return _typeId; }

private:
  const char* _typeId;
  bool _warned = false;
};

/// prefix + decimal n + suffix, without padding.
std::string channelName(const char* prefix, long long n, const char* suffix = "");

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
