#ifndef KAVRIK_DEVICES_JOYSTICK_JOYSTICK_H
#define KAVRIK_DEVICES_JOYSTICK_JOYSTICK_H

#include <mutex>

#include "plugin/simulation/Device.h"
#include "tyk/joystick/Joystick.h"

namespace joystickdevice {

/// The device "TYK GmbH Joystick": while a controller is open, every read drains its events and
/// publishes 16 axes ("axis0" ... "axis15", int) and 16 buttons ("button0" ... "button15", bool).
/// The configuration "name" picks the device file; the dialog lists the files through
/// simulationDirectExec (any role).
///
/// The execution thread (read) and the dialog's thread (simulationDirectExec, isConnected, open,
/// close) reach the controller at once: one mutex guards it.
class Joystick : public plugin::simulation::Device {
public:
  Joystick(plugin::simulation::DeviceDelegate& delegate, plugin::simulation::Device* parent);
  ~Joystick() override;

  /// Opens the configured controller; reports connected only when one is open and answers as a
  /// joystick, else disconnected with counts 0.
  void open() override;
  void close() override;
  void start() override {}
  void stop() override {}
  void read() override;
  void write() override {}
  /// Whatever the role: the joystick device files, in listing order.
  Variant simulationDirectExec(const Variant& role, const Variant& argument) override;
  /// Drains the pending events (kept for the next read) and tells whether the last read ended
  /// normally.
  bool isConnected() const override;

private:
  mutable std::mutex _mutex;
  mutable tyk::joystick::Joystick _joystick;
};

} // namespace joystickdevice

#endif
