/*
 * Binds the numbered inputs once and gives the gates their shared ways to read them and write "Q".
 */
#include "LogicGate.h"

#include "kavrik/units/BoundPorts.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

namespace {
const char* const INPUT_NAMES[LogicGate::INPUT_COUNT] = {"1", "2", "3", "4", "5", "6", "7", "8"};
}

LogicGate::LogicGate(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE),
      _inputs(boundPorts(plugin::simulation::INPUT_VARIABLE, INPUT_NAMES)) {}

// Ports count from 1 and the vector from 0: number 8 reads _inputs[7].
bool LogicGate::readGateInput(int number) {
  return read(_inputs[static_cast<std::size_t>(number - 1)]).toBool();
}

// Later inputs stay unread after a match, so gates that must remember every input loop themselves.
// AND is the negated search for a false input, NOR the negated search for a true one.
bool LogicGate::findInput(bool value) {
  for (int number = 1; number <= INPUT_COUNT; ++number) {
    if (readGateInput(number) == value) {
      return true;
    }
  }
  return false;
}

void LogicGate::writeQ(bool q) { write(_q, Variant(q)); }

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
