/*
 * Finds the configured name in the list of attached joysticks, opens that controller and publishes
 * its state as inputs. open() must succeed before read() delivers anything but zeros, and close()
 * or a failed open() deselects the controller again. The methods share one controller object, used
 * only under the mutex, while calls to the host are made with the mutex released.
 */
#include "Joystick.h"

#include "tyk/core/Exception.h"
#include "tyk/core/Message.h"
#include "tyk/core/StringList.h"

namespace joystickdevice {

namespace {

// The position in the table is the channel number in the controller's state. If MaxAxes or
// MaxButtons grew without new names here, the remaining entries would be null pointers.
const char* const AxisNames[tyk::joystick::Joystick::MaxAxes] = {
    "axis0", "axis1", "axis2",  "axis3",  "axis4",  "axis5",  "axis6",  "axis7",
    "axis8", "axis9", "axis10", "axis11", "axis12", "axis13", "axis14", "axis15"};
const char* const ButtonNames[tyk::joystick::Joystick::MaxButtons] = {
    "button0", "button1", "button2",  "button3",  "button4",  "button5",  "button6",  "button7",
    "button8", "button9", "button10", "button11", "button12", "button13", "button14", "button15"};

} // namespace

Joystick::Joystick(plugin::simulation::DeviceDelegate& delegate, plugin::simulation::Device* parent)
    : Device(delegate, parent) {}

Joystick::~Joystick() {}

void Joystick::open() {
  const std::string name = readConfigVariable("name").toString();
  int axes = 0;
  int buttons = 0;
  bool open = false;
  tyk::core::Message failure;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    const tyk::core::StringList devices = _joystick.getAvailableJoysticks();
    const int index = devices.isEmpty() ? -1 : devices.indexOf(name);
    try {
      // The index counts in the list just fetched, so listing, lookup and selection share one
      // lock. An index of -1 selects nothing and lets go of a controller left from an earlier
      // open().
      _joystick.selectDevice(index);
      _joystick.getCapabilities(axes, buttons);
      // A file that does not answer as a joystick (no axes, no buttons) is no controller.
      open = index >= 0 && (axes > 0 || buttons > 0);
      if (!open) {
        failure = (index < 0 ? TYK_MESSAGE("joystickdevice::Joystick", "No joystick \"%1\" is attached")
                             : TYK_MESSAGE("joystickdevice::Joystick", "\"%1\" answers as no joystick"))
                      .arg(name);
      }
    } catch (const tyk::core::Exception& e) {
      failure = TYK_MESSAGE("joystickdevice::Joystick", "Joystick \"%1\" cannot be opened: %2")
                    .arg(name)
                    .arg(e.getMessage());
    }
    // A file that opened but was turned down, or that threw on the way, must not stay selected.
    if (!open) {
      _joystick.selectDevice(-1);
      axes = 0;
      buttons = 0;
    }
  }
  // The counts go out before connected(), so they are already current when the host hears of the
  // connection. The lock is released by now because std::mutex is not recursive: a host calling
  // back into this device would deadlock.
  writeStateVariable("numAxes", Variant(axes));
  writeStateVariable("numButtons", Variant(buttons));
  if (open) {
    connected();
  } else {
    connectFailed(failure);
  }
}

void Joystick::close() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _joystick.selectDevice(-1);
  }
  disconnected();
}

void Joystick::read() {
  tyk::joystick::Joystick::State state;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _joystick.getState(state);
  }
  // All 32 inputs are written on each read, with or without a controller, so old values do not
  // linger after a disconnect.
  for (int i = 0; i < tyk::joystick::Joystick::MaxAxes; ++i) {
    writeInput(AxisNames[i], Variant(state.axes.at(i)));
  }
  for (int i = 0; i < tyk::joystick::Joystick::MaxButtons; ++i) {
    writeInput(ButtonNames[i], Variant(static_cast<bool>(state.buttons.at(i))));
  }
}

Joystick::Variant Joystick::simulationDirectExec(const Variant&, const Variant&) {
  std::lock_guard<std::mutex> lock(_mutex);
  return Variant(_joystick.getAvailableJoysticks());
}

bool Joystick::isConnected() const {
  tyk::joystick::Joystick::State state;
  std::lock_guard<std::mutex> lock(_mutex);
  _joystick.getState(state);
  return state.valid;
}

} // namespace joystickdevice
