#include "tyk/joystick/JoystickImpl.h"

#include <fcntl.h>
#include <linux/joystick.h>

#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include "tyk/core/Exception.h"

namespace tyk {
namespace joystick {

// The decoder's layout is the kernel's.
static_assert(sizeof(js_event) == EventSize, "js_event is 8 bytes");
static_assert(offsetof(js_event, time) == 0 && offsetof(js_event, value) == 4 &&
                  offsetof(js_event, type) == 6 && offsetof(js_event, number) == 7,
              "js_event layout");
static_assert(JS_EVENT_BUTTON == EventButton && JS_EVENT_AXIS == EventAxis && JS_EVENT_INIT == EventInitial,
              "js_event types");

namespace {

/// Events fetched per read; the kernel hands out as many whole events as fit.
const std::size_t EventsPerRead = 64;
/// At most this many bytes per call, so that a controller flooding events cannot hold the caller.
const std::size_t MaxBytesPerCall = 64 * 1024;
const std::size_t NameSize = 128;

bool beginsWithJs(const std::string& name) {
  return name.size() >= 2 && std::tolower(static_cast<unsigned char>(name[0])) == 'j' &&
         std::tolower(static_cast<unsigned char>(name[1])) == 's';
}

} // namespace

JoystickImpl::JoystickImpl() : _io(Io::current()) { refresh(); }

JoystickImpl::~JoystickImpl() { closeDevice(); }

tyk::core::StringList JoystickImpl::refresh() {
  _devices.clear();
  const std::string folder = _io->folder();
  for (const std::string& name : _io->entries()) {
    if (beginsWithJs(name)) {
      _devices.append(folder + "/" + name);
    }
  }
  return _devices;
}

void JoystickImpl::closeDevice() {
  if (_fd >= 0) {
    _io->close(_fd);
    _fd = -1;
  }
  _decoder.clear();
}

void JoystickImpl::selectDevice(int index) {
  closeDevice();
  if (index == -1) {
    return;
  }
  refresh();
  if (index < 0 || index >= _devices.size()) {
    throw tyk::core::Exception("Index is out of range.");
  }
  const int fd = _io->open(_devices.at(index), O_RDONLY | O_NONBLOCK);
  if (fd < 0) {
    throw tyk::core::Exception("Unable to open device.");
  }
  _fd = fd;
  // The driver sends the initial state of every axis and button on open: dropped.
  drain(nullptr);
}

JoystickImpl::ReadEnd JoystickImpl::drain(Joystick::State* state) {
  unsigned char buffer[EventsPerRead * EventSize];
  std::size_t total = 0;
  while (total < MaxBytesPerCall) {
    // Only what completes whole events, so that a driver refusing partial reads is served too.
    const std::size_t want = sizeof buffer - _decoder.pending();
    const ssize_t got = _io->read(_fd, buffer, want);
    if (got > 0) {
      _decoder.feed(buffer, static_cast<std::size_t>(got), state);
      total += static_cast<std::size_t>(got);
      continue;
    }
    if (got == 0) {
      return Normal;
    }
    const int error = errno;
    if (error == EINTR) {
      continue;
    }
    if (error == EAGAIN || error == EWOULDBLOCK) {
      return Normal;
    }
    return error == ENODEV ? Gone : Failed;
  }
  return Normal;
}

void JoystickImpl::getState(Joystick::State& out) {
  if (_fd < 0) {
    return;
  }
  switch (drain(&_state)) {
  case Normal:
    _state.valid = true;
    break;
  case Gone:
    _state.reset();
    break;
  case Failed:
    break;
  }
  out = _state;
}

void JoystickImpl::getCapabilities(int& axes, int& buttons) {
  axes = 0;
  buttons = 0;
  if (_fd < 0) {
    return;
  }
  unsigned char axisCount = 0;
  unsigned char buttonCount = 0;
  if (_io->ioctl(_fd, JSIOCGAXES, &axisCount) < 0 || _io->ioctl(_fd, JSIOCGBUTTONS, &buttonCount) < 0) {
    return;
  }
  axes = axisCount;
  buttons = buttonCount;
}

std::string JoystickImpl::getDeviceInstanceName() {
  if (_fd < 0) {
    return std::string();
  }
  char name[NameSize] = {};
  if (_io->ioctl(_fd, JSIOCGNAME(NameSize), name) < 0) {
    return std::string();
  }
  return std::string(name, strnlen(name, NameSize));
}

} // namespace joystick
} // namespace tyk
