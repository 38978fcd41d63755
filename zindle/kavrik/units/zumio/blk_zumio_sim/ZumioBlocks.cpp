/*
 * Moves values between simulated device variables and block ports: the digital blocks split or
 * pack the eight bits of a port, the analog blocks pass on one value by port and address. Each
 * block forms its device variable's name in the constructor, and again in start if the state held
 * no port by then. Its steps reuse that name and return early without a device callback. The input
 * blocks remember the last value and write only on a change, counted from 0 after each start.
 */
#include "ZumioBlocks.h"
#include "kavrik/units/BoundPorts.h"

#include <cstdio>

#include "plugin/simulation/DeviceCallback.h"

namespace kavrik {
namespace units {
namespace zumio {

namespace {

const char* const BitNames[8] = {"bit0", "bit1", "bit2", "bit3", "bit4", "bit5", "bit6", "bit7"};

/// The device variable of a port, "port<port>_" and the suffix, at most 15 characters.
std::string variableName(int port, const char* suffix) {
  // snprintf bounds the write and ends it with a zero, so a long port number shortens the name
  // instead of overrunning the buffer.
  char name[16];
  std::snprintf(name, sizeof(name), "port%d_%s", port, suffix);
  return name;
}

/// The same with the address, "port<port>_<suffix><address>".
std::string variableName(int port, const char* suffix, int address) {
  char name[16];
  // Port 3, "input" and address 2 give "port3_input2"; the address stands last, so a cut takes it
  // first.
  std::snprintf(name, sizeof(name), "port%d_%s%d", port, suffix, address);
  return name;
}

/// "bit0" to "bit7" as variables of the kind.
std::vector<plugin::simulation::BoundVariable> bitVariables(plugin::simulation::VariableKind kind) {
  return boundPorts(kind, BitNames);
}

} // namespace

DigitalInput::DigitalInput(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE), _bits(bitVariables(plugin::simulation::OUTPUT_VARIABLE)) {
  name();
}

void DigitalInput::name() {
  // Tests for an empty variable, not for 0, so a port given as 0 counts as named.
  _named = !readStateVariable("port").isEmpty();
  _variable = variableName(readStateVariable("port").toInt(), "input");
}

void DigitalInput::start() {
  if (!_named) {
    name();
  }
  // After a restart a device value of 5 writes bit0 and bit2 again, while bits that read 0 are not
  // written.
  _last = 0;
}

void DigitalInput::step() {
  plugin::simulation::DeviceCallback* const device = getDeviceCallback();
  if (!device) {
    return;
  }
  // The port's low byte, as an 8-bit conversion of the 32-bit device value gives it.
  const std::uint8_t value = static_cast<std::uint8_t>(device->readInput(_variable.c_str()).toUInt32());
  if (value == _last) {
    return;
  }
  // XOR leaves a 1 where the two values differ: from 5 to 4 it gives 1, so only bit0 is written,
  // as false.
  const std::uint8_t changed = static_cast<std::uint8_t>(value ^ _last);
  _last = value;
  for (int bit = 0; bit < 8; ++bit) {
    if (changed & (1u << bit)) {
      write(_bits[bit], Variant((value & (1u << bit)) != 0));
    }
  }
}

DigitalOutput::DigitalOutput(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE), _bits(bitVariables(plugin::simulation::INPUT_VARIABLE)) {
  name();
}

void DigitalOutput::name() {
  _named = !readStateVariable("port").isEmpty();
  _variable = variableName(readStateVariable("port").toInt(), "output");
}

void DigitalOutput::start() {
  if (!_named) {
    name();
  }
}

void DigitalOutput::step() {
  plugin::simulation::DeviceCallback* const device = getDeviceCallback();
  if (!device) {
    return;
  }
  // Each input as a bool: a 2 on one bit never spills into the next.
  std::uint8_t value = 0;
  // Runs from bit7 down because each shift moves the earlier bits up: bit7 ends at 0x80 after
  // seven shifts, and with bit0 set the result is 0x81.
  for (int bit = 7; bit >= 0; --bit) {
    value = static_cast<std::uint8_t>((value << 1) | (read(_bits[bit]).toBool() ? 1u : 0u));
  }
  device->writeOutput(_variable.c_str(), Variant(value));
}

AnalogInput::AnalogInput(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE) {
  name();
}

void AnalogInput::name() {
  // Only the port decides whether start forms the name again, so the address has to be in the
  // state by the time the port is.
  _named = !readStateVariable("port").isEmpty();
  _variable = variableName(readStateVariable("port").toInt(), "input", readStateVariable("address").toInt());
}

void AnalogInput::start() {
  if (!_named) {
    name();
  }
  _last = 0.0f;
}

void AnalogInput::step() {
  plugin::simulation::DeviceCallback* const device = getDeviceCallback();
  if (!device) {
    return;
  }
  const float value = device->readInput(_variable.c_str()).toFloat();
  // NaN compares unequal even to itself, so it passes this test on every step.
  if (value == _last) {
    return;
  }
  write(_value, Variant(value));
  _last = value;
}

AnalogOutput::AnalogOutput(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE) {
  name();
}

void AnalogOutput::name() {
  _named = !readStateVariable("port").isEmpty();
  _variable = variableName(readStateVariable("port").toInt(), "output", readStateVariable("address").toInt());
}

void AnalogOutput::start() {
  if (!_named) {
    name();
  }
}

void AnalogOutput::step() {
  plugin::simulation::DeviceCallback* const device = getDeviceCallback();
  if (!device) {
    return;
  }
  device->writeOutput(_variable.c_str(), read(_value));
}

} // namespace zumio
} // namespace units
} // namespace kavrik
