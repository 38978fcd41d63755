// A virtual controller made through uinput, read through the kernel's joystick interface. Runs only
// where the kernel offers uinput and joydev; elsewhere it says why it skips.
#include <fcntl.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tyk/joystick/Joystick.h"

namespace tyk {
namespace joystick {
namespace {

// Owns one uinput descriptor and, once made, the kernel device behind it. A negative _fd means
// there is no pad, which made() reports and the destructor respects, so callers must check made()
// before relying on the pad.
class VirtualPad {
public:
  VirtualPad() {
    _fd = ::open("/dev/uinput", O_WRONLY | O_NONBLOCK);
    if (_fd < 0) {
      return;
    }
    ::ioctl(_fd, UI_SET_EVBIT, EV_KEY);
    ::ioctl(_fd, UI_SET_KEYBIT, BTN_SOUTH);
    ::ioctl(_fd, UI_SET_KEYBIT, BTN_EAST);
    ::ioctl(_fd, UI_SET_EVBIT, EV_ABS);
    // Both axes span the signed 16-bit range, so the value 32767 sent by the test is full
    // deflection to one side.
    for (int axis : {ABS_X, ABS_Y}) {
      uinput_abs_setup abs;
      std::memset(&abs, 0, sizeof abs);
      abs.code = static_cast<__u16>(axis);
      abs.absinfo.minimum = -32768;
      abs.absinfo.maximum = 32767;
      ::ioctl(_fd, UI_ABS_SETUP, &abs);
    }
    uinput_setup setup;
    std::memset(&setup, 0, sizeof setup);
    setup.id.bustype = BUS_VIRTUAL;
    std::strcpy(setup.name, "tyk virtual pad");
    // The device comes into being only with UI_DEV_CREATE, after its keys, axes and name are set.
    // On failure _fd goes back to -1, so the destructor neither destroys a device nor closes the
    // descriptor a second time.
    if (::ioctl(_fd, UI_DEV_SETUP, &setup) < 0 || ::ioctl(_fd, UI_DEV_CREATE) < 0) {
      ::close(_fd);
      _fd = -1;
    }
  }
  ~VirtualPad() {
    if (_fd >= 0) {
      ::ioctl(_fd, UI_DEV_DESTROY);
      ::close(_fd);
    }
  }
  bool made() const { return _fd >= 0; }
  void emit(int type, int code, int value) {
    input_event event;
    std::memset(&event, 0, sizeof event);
    event.type = static_cast<__u16>(type);
    event.code = static_cast<__u16>(code);
    event.value = value;
    (void)!::write(_fd, &event, sizeof event);
  }

private:
  int _fd = -1;
};

TEST(UinputJoystickTest, ReadsAVirtualController) {
  if (::access("/dev/uinput", W_OK) != 0) {
    GTEST_SKIP() << "no /dev/uinput here: the kernel offers no virtual input devices";
  }
  Joystick joystick;
  // Counted before the pad exists, so a longer list later means a new device has turned up.
  const int before = joystick.getAvailableJoysticks().size();
  VirtualPad pad;
  if (!pad.made()) {
    GTEST_SKIP() << "uinput refused to make a controller";
  }
  tyk::core::StringList list;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The device file appears some time after the device is created, so the list is polled every 10
  // ms for up to 5 seconds.
  while ((list = joystick.getAvailableJoysticks()).size() <= before) {
    if (std::chrono::steady_clock::now() > until) {
      GTEST_SKIP() << "no joystick device file appeared: the kernel has no joydev";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  int index = -1;
  for (int i = 0; i < list.size(); ++i) {
    // Other controllers may be attached, so each entry is selected and compared by name. Leaving
    // the loop at the match keeps the pad selected for the reads below.
    joystick.selectDevice(i);
    if (joystick.getDeviceInstanceName() == "tyk virtual pad") {
      index = i;
      break;
    }
  }
  ASSERT_GE(index, 0);
  int axes = 0, buttons = 0;
  joystick.getCapabilities(axes, buttons);
  EXPECT_EQ(axes, 2);
  EXPECT_EQ(buttons, 2);
  pad.emit(EV_ABS, ABS_X, 32767);
  pad.emit(EV_KEY, BTN_EAST, 1);
  // The kernel passes the axis and button changes on as one packet when this report event arrives.
  pad.emit(EV_SYN, SYN_REPORT, 0);
  Joystick::State state;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Events arrive asynchronously, so the state is read until both changes show or the deadline
  // passes. Full deflection reads as 999, and BTN_EAST, the second of the two buttons, has index
  // 1.
  do {
    joystick.getState(state);
  } while (!(state.axes[0] == 999 && state.buttons[1]) && std::chrono::steady_clock::now() < deadline);
  EXPECT_TRUE(state.valid);
  EXPECT_EQ(state.axes[0], 999);
  EXPECT_TRUE(state.buttons[1]);
}

} // namespace
} // namespace joystick
} // namespace tyk
