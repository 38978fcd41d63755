#ifndef TYK_JOYSTICK_JOYSTICK_H
#define TYK_JOYSTICK_JOYSTICK_H

#include <string>

#include "tyk/core/StringList.h"
#include "tyk/core/Vector.h"

namespace tyk {
namespace joystick {

class JoystickImpl;

/// A game controller read through the Linux joystick interface: lists the joystick device files,
/// opens one without blocking and drains its events into a state of 16 axes and 16 buttons. No
/// thread and no lock of its own: one object is used by one thread at a time.
class Joystick {
public:
  static const int MaxAxes = 16;
  static const int MaxButtons = 16;

  /// What a caller receives from getState.
  struct State {
    /// A reset state: not valid, 16 axes at 0, 16 released buttons.
    State();
    /// Not valid, every axis 0, every button released.
    void reset();

    /// True once a read of the open device ended normally; false after a reset.
    bool valid;
    /// Axis positions scaled to -1000 ... 999.
    tyk::core::Vector<int> axes;
    /// True while the button is pressed.
    tyk::core::Vector<bool> buttons;
  };

  /// Starts with no device open and lists the device files once.
  Joystick();
  /// Closes the open device, if any.
  ~Joystick();
  Joystick(const Joystick&) = delete;
  Joystick& operator=(const Joystick&) = delete;

  /// The full paths of the folder's entries beginning with "js" (in any letter case), in the order
  /// the listing gives them; empty when the folder is missing.
  tyk::core::StringList getAvailableJoysticks();
  /// Closes the open device, then (unless index is -1) opens the one at that position of the
  /// freshly listed files. Throws tyk::core::Exception "Index is out of range." or "Unable to open
  /// device.".
  void selectDevice(int index);
  /// Drains the pending events into the current state and copies it to `out`; with no device
  /// open, `out` is left as it is.
  void getState(State& out);
  /// The open device's numbers of axes and buttons; 0 and 0 when none is open or the driver does
  /// not answer both questions.
  void getCapabilities(int& axes, int& buttons);
  /// The controller's name as the driver reports it; empty when none is open or it does not answer.
  std::string getDeviceInstanceName();

private:
  JoystickImpl* _impl;
};

} // namespace joystick
} // namespace tyk

#endif
