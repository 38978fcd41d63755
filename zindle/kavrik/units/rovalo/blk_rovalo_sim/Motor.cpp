/*
 * Exchanges the commands and measurements of one motor with the device on each run. The
 * constructor builds the channel names from the address, and run() sends the reset flag, set speed
 * and brake flag and reports the measurements through last-value caches that reset() clears.
 */
#include "Motor.h"

namespace kavrik {
namespace units {
namespace rovalo {

Motor::Motor(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Motor") {
  const int n = channel("address");
  _position = channelName("motor", n, "_position");
  _velocity = channelName("motor", n, "_velocity");
  _current = channelName("motor", n, "_current");
  _resetPosition = channelName("motor", n, "_resetPosition");
  _setVelocity = channelName("motor", n, "_setVelocity");
  _brake = channelName("motor", n, "_brake");
}

void Motor::reset() {
  _lastVelocity.reset();
  _lastPosition.reset();
  _lastCurrent.reset();
}

void Motor::run(Device& device) {
  float setPoint = read(_setvelInput).toFloat();
  const bool resetPosition = read(_resetposInput).toBool();
  device.writeOutput(_resetPosition.c_str(), Variant(resetPosition));
  // While the reset input is true the position is reported as 0 without asking the device.
  const float position = resetPosition ? 0.0f : device.readInput(_position.c_str()).toFloat();
  const bool brake = read(_brakeInput).toBool();
  // The brake overrides the set speed: with setvel 50 and brake true, the device gets speed 0 and
  // brake true.
  if (brake) {
    setPoint = 0.0f;
  }
  const float velocity = device.readInput(_velocity.c_str()).toFloat();
  const float current = device.readInput(_current.c_str()).toFloat();
  device.writeOutput(_setVelocity.c_str(), Variant(setPoint));
  device.writeOutput(_brake.c_str(), Variant(brake));
  writeOnChange(_actualvelOutput, _lastVelocity, velocity);
  writeOnChange(_actualposOutput, _lastPosition, position);
  writeOnChange(_currentOutput, _lastCurrent, current);
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
