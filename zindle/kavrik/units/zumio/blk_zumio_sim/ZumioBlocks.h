#ifndef KAVRIK_UNITS_ZUMIO_ZUMIOBLOCKS_H
#define KAVRIK_UNITS_ZUMIO_ZUMIOBLOCKS_H

#include <cstdint>
#include <string>
#include <vector>

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace zumio {

/// Splits the device input "port<port>_input" into the outputs "bit0" to "bit7"; writes only the
/// bits that changed since the last step (since start: against 0).
class DigitalInput : public plugin::simulation::Unit {
public:
  explicit DigitalInput(plugin::simulation::UnitDelegate& delegate);
  void start() override;
  void step() override;
  const std::string& deviceVariable() const { return _variable; }

private:
  /// Forms the device variable's name from the state variables.
  void name();

  std::string _variable;
  /// The state held the port when the name was formed; a host that fills the state only after
  /// making the block gets the name formed again at start.
  bool _named = false;
  std::uint8_t _last = 0;
  /// The outputs "bit0" to "bit7".
  std::vector<plugin::simulation::BoundVariable> _bits;
};

/// Packs the inputs "bit0" (least significant) to "bit7", each taken as a bool, into the device
/// output "port<port>_output" as an 8-bit value. Steps only when an input changed.
class DigitalOutput : public plugin::simulation::Unit {
public:
  explicit DigitalOutput(plugin::simulation::UnitDelegate& delegate);
  void start() override;
  void step() override;
  const std::string& deviceVariable() const { return _variable; }

private:
  /// Forms the device variable's name from the state variables.
  void name();

  std::string _variable;
  /// The state held the port when the name was formed; a host that fills the state only after
  /// making the block gets the name formed again at start.
  bool _named = false;
  /// The inputs "bit0" to "bit7".
  std::vector<plugin::simulation::BoundVariable> _bits;
};

/// The device input "port<port>_input<address>" as output "value" (float), written when it
/// changed (a NaN always).
class AnalogInput : public plugin::simulation::Unit {
public:
  explicit AnalogInput(plugin::simulation::UnitDelegate& delegate);
  void start() override;
  void step() override;
  const std::string& deviceVariable() const { return _variable; }

private:
  /// Forms the device variable's name from the state variables.
  void name();

  std::string _variable;
  /// The state held the port when the name was formed; a host that fills the state only after
  /// making the block gets the name formed again at start.
  bool _named = false;
  float _last = 0.0f;
  plugin::simulation::BoundVariable _value{plugin::simulation::OUTPUT_VARIABLE, "value"};
};

/// Input "value", unchanged and of whatever kind, to the device output
/// "port<port>_output<address>"; the device converts it.
class AnalogOutput : public plugin::simulation::Unit {
public:
  explicit AnalogOutput(plugin::simulation::UnitDelegate& delegate);
  void start() override;
  void step() override;
  const std::string& deviceVariable() const { return _variable; }

private:
  /// Forms the device variable's name from the state variables.
  void name();

  std::string _variable;
  /// The state held the port when the name was formed; a host that fills the state only after
  /// making the block gets the name formed again at start.
  bool _named = false;
  plugin::simulation::BoundVariable _value{plugin::simulation::INPUT_VARIABLE, "value"};
};

} // namespace zumio
} // namespace units
} // namespace kavrik

#endif
