/*
 * Each block here watches a trigger input once per simulation cycle and, on its rising edge,
 * writes numbers to a named device output. StartedCommand handles the edge and the Started flag,
 * and asks its subclass through command() for the numbers and whether they may be sent.
 * RobotCommand is the plainer form, sending the bare robot number with no flag. start() resets the
 * remembered trigger level, so each run begins as if the trigger had been low.
 */
#include "FactoryCommands.h"

#include <utility>

#include "plugin/simulation/DeviceCallback.h"

namespace kavrik {
namespace units {
namespace factory {

StartedCommand::StartedCommand(plugin::simulation::UnitDelegate& delegate, std::string output)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE), _output(std::move(output)) {}

// With _previous false, a Start input that is already high at the first step counts as a rising
// edge.
void StartedCommand::start() {
  _previous = false;
  _started = false;
}

void StartedCommand::step() {
  plugin::simulation::DeviceCallback* const device = getDeviceCallback();
  // Leaving before _previous is updated keeps an edge pending: if Start is still high once a
  // device exists, the command goes out then.
  if (!device) {
    return;
  }
  const int robot = read(_robot).toInt32();
  tyk::core::Vector<int> value;
  const bool applies = command(robot, &value);
  const bool trigger = read(_start).toBool();
  if (trigger && !_previous) {
    if (_started) {
      _started = false;
    } else if (applies) {
      _started = true;
      device->writeOutput(_output.c_str(), Variant(value));
    }
  }
  // Stored even when the condition failed, so that edge is used up: correcting a zero position
  // while Start stays high sends nothing until Start falls and rises again.
  _previous = trigger;
  write(_startedOutput, Variant(_started));
}

GotoPosition::GotoPosition(plugin::simulation::UnitDelegate& delegate)
    : StartedCommand(delegate, "gotoposition") {}

bool GotoPosition::command(int robot, tyk::core::Vector<int>* value) {
  const int position = read(_position).toInt32();
  *value << robot << position;
  return robot > 0 && position > 0;
}

DockTo::DockTo(plugin::simulation::UnitDelegate& delegate) : StartedCommand(delegate, "qvsdocking") {}

// Only the robot is checked, so a station or belt of 0 is still sent.
bool DockTo::command(int robot, tyk::core::Vector<int>* value) {
  const int belt = read(_belt).toInt32();
  const int station = read(_station).toInt32();
  *value << robot << 1 << station << belt;
  return robot > 0;
}

FixedCommand::FixedCommand(plugin::simulation::UnitDelegate& delegate, std::string output,
                           std::initializer_list<int> rest)
    : StartedCommand(delegate, std::move(output)) {
  // Copied because an initializer_list does not own its numbers, and command() needs them long
  // after construction.
  for (int number : rest) {
    _rest << number;
  }
}

bool FixedCommand::command(int robot, tyk::core::Vector<int>* value) {
  *value << robot;
  for (int i = 0; i < _rest.size(); ++i) {
    *value << _rest.constData()[i];
  }
  return robot > 0;
}

// The zeros fill the three places where DockTo puts 1, the station and the belt on this same
// output.
Undock::Undock(plugin::simulation::UnitDelegate& delegate)
    : FixedCommand(delegate, "qvsdocking", {0, 0, 0}) {}

GripperClose::GripperClose(plugin::simulation::UnitDelegate& delegate)
    : FixedCommand(delegate, "robotgripper", {1}) {}

GripperOpen::GripperOpen(plugin::simulation::UnitDelegate& delegate)
    : FixedCommand(delegate, "robotgripper", {0}) {}

BatteryChargerDocking::BatteryChargerDocking(plugin::simulation::UnitDelegate& delegate)
    : FixedCommand(delegate, "batterychargerdocking", {1}) {}

BatteryChargerUndocking::BatteryChargerUndocking(plugin::simulation::UnitDelegate& delegate)
    : FixedCommand(delegate, "batterychargerdocking", {0}) {}

RobotCommand::RobotCommand(plugin::simulation::UnitDelegate& delegate, const char* trigger,
                           std::string output)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE),
      _trigger(plugin::simulation::INPUT_VARIABLE, trigger), _output(std::move(output)) {}

void RobotCommand::start() { _previous = false; }

void RobotCommand::step() {
  plugin::simulation::DeviceCallback* const device = getDeviceCallback();
  if (!device) {
    return;
  }
  const int robot = read(_robot).toInt32();
  const bool trigger = read(_trigger).toBool();
  if (trigger && !_previous && robot > 0) {
    device->writeOutput(_output.c_str(), Variant(robot));
  }
  _previous = trigger;
}

AbortJob::AbortJob(plugin::simulation::UnitDelegate& delegate)
    : RobotCommand(delegate, "AbortJob", "abortjob") {}

ClearError::ClearError(plugin::simulation::UnitDelegate& delegate)
    : RobotCommand(delegate, "ClearError", "clearerror") {}

} // namespace factory
} // namespace units
} // namespace kavrik
