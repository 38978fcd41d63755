#ifndef KAVRIK_DEVICES_DEVICEGUI_TESTS_PERIPHERALSETUPS_H
#define KAVRIK_DEVICES_DEVICEGUI_TESTS_PERIPHERALSETUPS_H

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tyk/camera/ScriptedCamera.h"
#include "tyk/joystick/Io.h"

namespace devicedialogtest {

/// Replaces every scripted camera by two, "Desk" and "Door", each offering 640 x 480 and 320 x 240
/// in "BGR3".
inline void installDeskAndDoorCameras() {
  tyk::camera::ScriptedCamera::removeAll();
  tyk::camera::Format large, small;
  large.width = 640;
  large.height = 480;
  large.pixelFormat = "BGR3";
  small.width = 320;
  small.height = 240;
  small.pixelFormat = "BGR3";
  for (const char* name : {"Desk", "Door"}) {
    tyk::camera::ScriptedCamera::add(
        std::make_shared<tyk::camera::ScriptedCamera>(name, std::vector<tyk::camera::Format>{large, small}));
  }
}

/// A temporary device folder holding the FIFO "js0", the joystick layer's folder while it lives;
/// the layer installed before comes back and the folder goes when it ends.
class JoystickFolder {
public:
  JoystickFolder() {
    char pattern[] = "/tmp/joystick_dialog_XXXXXX";
    if (::mkdtemp(pattern)) {
      _folder = pattern;
      _made = ::mkfifo(joystick().c_str(), 0600) == 0;
    }
    _before = tyk::joystick::Io::install(std::make_shared<tyk::joystick::LinuxIo>(_folder));
  }
  ~JoystickFolder() {
    tyk::joystick::Io::install(_before);
    ::unlink(joystick().c_str());
    ::rmdir(_folder.c_str());
  }
  JoystickFolder(const JoystickFolder&) = delete;
  JoystickFolder& operator=(const JoystickFolder&) = delete;

  /// Whether the folder and its FIFO were made.
  bool ready() const { return _made; }
  std::string joystick() const { return _folder + "/js0"; }

private:
  std::string _folder;
  bool _made = false;
  std::shared_ptr<tyk::joystick::Io> _before;
};

} // namespace devicedialogtest

#endif
