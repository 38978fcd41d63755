/*
 * Forwards the public calls to a JoystickImpl that lives exactly as long as the Joystick, and sets
 * up the state that callers pass in.
 */
#include "tyk/joystick/Joystick.h"

#include "tyk/joystick/JoystickImpl.h"

namespace tyk {
namespace joystick {

Joystick::State::State() : valid(false), axes(MaxAxes), buttons(MaxButtons) {}

void Joystick::State::reset() {
  // Elements are overwritten in place, so both vectors keep their 16 entries.
  valid = false;
  for (int i = 0; i < MaxAxes; ++i) {
    axes[i] = 0;
  }
  for (int i = 0; i < MaxButtons; ++i) {
    buttons[i] = false;
  }
}

Joystick::Joystick() : _impl(new JoystickImpl()) {}

// Deleting the implementation also closes an open device.
Joystick::~Joystick() { delete _impl; }

tyk::core::StringList Joystick::getAvailableJoysticks() { return _impl->refresh(); }

void Joystick::selectDevice(int index) { _impl->selectDevice(index); }

void Joystick::getState(State& out) { _impl->getState(out); }

void Joystick::getCapabilities(int& axes, int& buttons) { _impl->getCapabilities(axes, buttons); }

std::string Joystick::getDeviceInstanceName() { return _impl->getDeviceInstanceName(); }

} // namespace joystick
} // namespace tyk
