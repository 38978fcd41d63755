/*
 * Gathers the motor debug arrays delivered by the device into one MotorDebugData value and hands
 * it on. Each run reads the trace inputs, publishes them if the times value has a new id, and then
 * passes the wanted motor to the device.
 */
#include "MotorDebug.h"

#include "tyk/rovalo/api2/MotorDebugData.h"

namespace kavrik {
namespace units {
namespace rovalo {

MotorDebug::MotorDebug(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Motor Debug") {}

void MotorDebug::run(Device& device) {
  bump(device, "numMotorDebug");
  const int motor = device.readInput("motor_debug_motor").toInt();
  const Variant times = device.readInput("motor_debug_times");
  const Variant speeds = device.readInput("motor_debug_speeds");
  const Variant setPoints = device.readInput("motor_debug_speed_setpoints");
  const Variant currents = device.readInput("motor_debug_currents");
  const Variant controlPoints = device.readInput("motor_debug_control_points");
  // The id of the times value alone marks a new trace; a change in another array is not published
  // until times changes too.
  if (times.id() != _stamp) {
    tyk::rovalo::api2::MotorDebugData data;
    data.motor = motor;
    data.times = times.get<QVector<unsigned int>>();
    data.speedSetpoints = setPoints.get<QVector<float>>();
    data.speeds = speeds.get<QVector<float>>();
    data.currents = currents.get<QVector<float>>();
    data.controlPoints = controlPoints.get<QVector<float>>();
    write(_dataOutput, Variant(data));
    _stamp = times.id();
  }
  // Stands outside the test so that a new motor choice reaches the device even when no trace has
  // arrived.
  device.writeStateVariable("motor_debug_motor_set", read(_motorState));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
