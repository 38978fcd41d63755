/*
 * Publishes encoder velocity and position through separate change filters and hands the reset
 * request to the device in each cycle.
 */
#include "EncoderInput.h"

namespace kavrik {
namespace units {
namespace rovalo {

EncoderInput::EncoderInput(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Encoder Input") {}

void EncoderInput::reset() {
  _velocity.reset();
  _position.reset();
}

void EncoderInput::run(Device& device) {
  writeOnChange(_velocityOutput, _velocity, device.readInput("encoderinput_velocity").toFloat());
  writeOnChange(_positionOutput, _position, device.readInput("encoderinput_position").toFloat());
  // Sent last, so this cycle's position was read before the request was written.
  device.writeOutput("encoderinput_resetPosition", read(_resetPositionInput));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
