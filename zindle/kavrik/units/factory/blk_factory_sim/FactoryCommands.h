#ifndef KAVRIK_UNITS_FACTORY_FACTORYCOMMANDS_H
#define KAVRIK_UNITS_FACTORY_FACTORYCOMMANDS_H

#include <string>

#include "plugin/simulation/Unit.h"
#include "tyk/core/Vector.h"

namespace kavrik {
namespace units {
namespace factory {

/// A fleet command with a "Started" output. On a rising edge of "Start": when started, only
/// lowers "Started"; otherwise, when the command's condition holds, raises it and writes the
/// command's integer vector to the device output (sent once on the device's next tick). "Started"
/// is written every step.
class StartedCommand : public plugin::simulation::Unit {
public:
  StartedCommand(plugin::simulation::UnitDelegate& delegate, std::string output);
  void start() override;
  void step() override;

protected:
  /// Reads the command's own inputs and gives its vector; false when its condition fails.
  virtual bool command(int robot, tyk::core::Vector<int>* value) = 0;

private:
  std::string _output;
  plugin::simulation::BoundVariable _robot{plugin::simulation::INPUT_VARIABLE, "RovaloID"};
  plugin::simulation::BoundVariable _start{plugin::simulation::INPUT_VARIABLE, "Start"};
  plugin::simulation::BoundVariable _startedOutput{plugin::simulation::OUTPUT_VARIABLE, "Started"};
  bool _previous = false;
  bool _started = false;
};

/// (robot, position), both above 0.
class GotoPosition : public StartedCommand {
public:
  explicit GotoPosition(plugin::simulation::UnitDelegate& delegate);

protected:
  bool command(int robot, tyk::core::Vector<int>* value) override;

private:
  plugin::simulation::BoundVariable _position{plugin::simulation::INPUT_VARIABLE, "PositionID"};
};

/// (robot, 1, station, belt) to "qvsdocking".
class DockTo : public StartedCommand {
public:
  explicit DockTo(plugin::simulation::UnitDelegate& delegate);

protected:
  bool command(int robot, tyk::core::Vector<int>* value) override;

private:
  plugin::simulation::BoundVariable _belt{plugin::simulation::INPUT_VARIABLE, "BeltID"};
  plugin::simulation::BoundVariable _station{plugin::simulation::INPUT_VARIABLE, "StationID"};
};

/// A command of the robot and fixed numbers: (robot, rest...) to the output, robot above 0.
class FixedCommand : public StartedCommand {
public:
  FixedCommand(plugin::simulation::UnitDelegate& delegate, std::string output,
               std::initializer_list<int> rest);

protected:
  bool command(int robot, tyk::core::Vector<int>* value) override;

private:
  tyk::core::Vector<int> _rest;
};

/// (robot, 0, 0, 0) to "qvsdocking".
class Undock : public FixedCommand {
public:
  explicit Undock(plugin::simulation::UnitDelegate& delegate);
};

/// (robot, 1) to "robotgripper".
class GripperClose : public FixedCommand {
public:
  explicit GripperClose(plugin::simulation::UnitDelegate& delegate);
};

/// (robot, 0) to "robotgripper".
class GripperOpen : public FixedCommand {
public:
  explicit GripperOpen(plugin::simulation::UnitDelegate& delegate);
};

/// (robot, 1) to "batterychargerdocking".
class BatteryChargerDocking : public FixedCommand {
public:
  explicit BatteryChargerDocking(plugin::simulation::UnitDelegate& delegate);
};

/// (robot, 0) to "batterychargerdocking".
class BatteryChargerUndocking : public FixedCommand {
public:
  explicit BatteryChargerUndocking(plugin::simulation::UnitDelegate& delegate);
};

/// On a rising edge of its trigger with "RovaloID" above 0, the robot number as an integer to the
/// device output.
class RobotCommand : public plugin::simulation::Unit {
public:
  /// `trigger` lives as long as the block (a string literal).
  RobotCommand(plugin::simulation::UnitDelegate& delegate, const char* trigger, std::string output);
  void start() override;
  void step() override;

private:
  plugin::simulation::BoundVariable _robot{plugin::simulation::INPUT_VARIABLE, "RovaloID"};
  plugin::simulation::BoundVariable _trigger;
  std::string _output;
  bool _previous = false;
};

class AbortJob : public RobotCommand {
public:
  explicit AbortJob(plugin::simulation::UnitDelegate& delegate);
};

class ClearError : public RobotCommand {
public:
  explicit ClearError(plugin::simulation::UnitDelegate& delegate);
};

} // namespace factory
} // namespace units
} // namespace kavrik

#endif
