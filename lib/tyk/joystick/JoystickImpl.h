#ifndef TYK_JOYSTICK_JOYSTICKIMPL_H
#define TYK_JOYSTICK_JOYSTICKIMPL_H

#include <memory>
#include <string>

#include "tyk/core/StringList.h"
#include "tyk/joystick/EventDecoder.h"
#include "tyk/joystick/Io.h"
#include "tyk/joystick/Joystick.h"

namespace tyk {
namespace joystick {

/// What a Joystick handle owns: the open descriptor (-1 for none), the device list and the
/// current state, kept across calls; all calls go through the Io installed when it was made.
class JoystickImpl {
public:
  JoystickImpl();
  ~JoystickImpl();

  tyk::core::StringList refresh();
  void selectDevice(int index);
  void getState(Joystick::State& out);
  void getCapabilities(int& axes, int& buttons);
  std::string getDeviceInstanceName();

private:
  enum ReadEnd { Normal, Gone, Failed };
  /// Reads until the device has nothing more (or a bounded amount, so that a flood of events
  /// cannot hold the caller); events go into `state` (or are dropped when it is null).
  ReadEnd drain(Joystick::State* state);
  void closeDevice();

  std::shared_ptr<Io> _io;
  int _fd = -1;
  tyk::core::StringList _devices;
  Joystick::State _state;
  EventDecoder _decoder;
};

} // namespace joystick
} // namespace tyk

#endif
