/*
 * Maps the host's drive variables to robot channels and back. The write methods read outputs and
 * send them as set-points, and the event handlers publish what the robot reports as inputs.
 * Measured motor speeds are handed to the omni drive part, whose model turns them into a robot
 * velocity using the dimensions from the last accepted layout event.
 */
#include "DriveParts.h"

#include <limits>

#include <QVector>

namespace rovalo {

using tyk::core::variant::Variant;

MyMotor::MyMotor(plugin::simulation::DeviceDelegate& delegate) : Part(delegate) {
  for (int i = 0; i < 3; ++i) {
    _motors[i].setMotorNumber(i);
  }
}

void MyMotor::setComId(api2::ComId id) {
  api2::MotorArray::setComId(id);
  // The motors are channel objects of their own, so each needs the connection id as well as the
  // array.
  for (api2::Motor& motor : _motors) {
    motor.setComId(id);
  }
}

std::vector<float> MyMotor::speeds() const {
  return {_motors[0].actualVelocity(), _motors[1].actualVelocity(), _motors[2].actualVelocity()};
}

void MyMotor::stop() {
  const float zeros[3] = {0.0f, 0.0f, 0.0f};
  setSpeedSetPoints(zeros, 3);
}

void MyMotor::write(bool disabled) {
  float setPoints[3] = {0.0f, 0.0f, 0.0f};
  if (!disabled) {
    for (int i = 0; i < 3; ++i) {
      // A motor whose brake output is set keeps the set-point zero, whatever its velocity output
      // holds.
      if (!readOutput(indexed("motor", i).append("_brake").c_str()).toBool()) {
        setPoints[i] = readOutput(indexed("motor", i).append("_setVelocity").c_str()).toFloat();
      }
    }
  }
  // Counts the all-zero steps; it stops counting at its maximum instead of overflowing.
  if (_zeroCycles < std::numeric_limits<int>::max()) {
    ++_zeroCycles;
  }
  for (float s : setPoints) {
    // Written as a negated comparison, so a NaN also counts as a moving step and resets the
    // counter.
    if (!(s == 0.0f)) {
      _zeroCycles = 0;
    }
  }
  // A moving step leaves the counter at 0, so the following zero steps count 1 to 9 and are sent;
  // from the tenth on nothing is sent. A counter that starts at 0 likewise sends the first nine
  // zero steps.
  if (_zeroCycles <= 9) {
    setSpeedSetPoints(setPoints, 3);
  }
  // Runs when disabled too, and repeats the reset in every step while the output stays true.
  for (int j = 0; j < 3; ++j) {
    if (readOutput(indexed("motor", j).append("_resetPosition").c_str()).toBool()) {
      _motors[j].resetPosition(0);
    }
  }
}

void MyMotor::velocitiesChangedEvent(const float* values, int size) {
  // There are variables for motors 0 to 2 only; further values are ignored, and a shorter report
  // leaves the remaining inputs as they were.
  for (int i = 0; i < size && i < 3; ++i) {
    writeInput(indexed("motor", i).append("_velocity").c_str(), Variant(values[i]));
  }
}

void MyMotor::positionsChangedEvent(const int* values, int size) {
  for (int i = 0; i < size && i < 3; ++i) {
    writeInput(indexed("motor", i).append("_position").c_str(), Variant(values[i]));
  }
}

void MyMotor::currentsChangedEvent(const float* values, int size) {
  for (int i = 0; i < size && i < 3; ++i) {
    writeInput(indexed("motor", i).append("_current").c_str(), Variant(values[i]));
  }
}

void MyOmniDrive::write() {
  setVelocity(readOutput("vx_set").toFloat(), readOutput("vy_set").toFloat(),
              readOutput("omega_set").toFloat());
}

void MyOmniDrive::setMotorSpeeds(const std::vector<float>& speeds) {
  float vx = 0.0f, vy = 0.0f, omega = 0.0f;
  // Needs at least three speeds: at() throws std::out_of_range for a shorter vector.
  _model.unproject(&vx, &vy, &omega, speeds.at(0), speeds.at(1), speeds.at(2));
  writeInput("vx_current", Variant(vx));
  writeInput("vy_current", Variant(vy));
  writeInput("omega_current", Variant(omega));
}

void MyOmniDrive::driveLayoutChangedEvent(double rb, double rw, double, double gear, double) {
  // A layout with a zero, negative or NaN dimension is ignored as a whole, so the model keeps its
  // previous values.
  if (rb > 0 && rw > 0 && gear > 0) {
    _model.setRb(rb);
    _model.setRw(rw);
    _model.setGear(gear);
  }
}

void MyOdometry::readingsEvent(double x, double y, double phi, float, float, float, unsigned int) {
  writeInput("odometry_x", Variant(x));
  writeInput("odometry_y", Variant(y));
  writeInput("odometry_phi", Variant(phi));
}

void MyMotorDebug::motorDebugEvent(int motor, const unsigned int* times, const float* speedSetpoints,
                                   const float* speeds, const float* currents, const float* controlPoints,
                                   int size) {
  // A negative size counts as zero and gives empty lists; otherwise the end pointer would lie
  // before the start.
  const int n = size > 0 ? size : 0;
  writeInput("motor_debug_motor", Variant(motor));
  writeInput("motor_debug_times", Variant(QVector<unsigned int>(times, times + n)));
  writeInput("motor_debug_speed_setpoints", Variant(QVector<float>(speedSetpoints, speedSetpoints + n)));
  writeInput("motor_debug_speeds", Variant(QVector<float>(speeds, speeds + n)));
  writeInput("motor_debug_currents", Variant(QVector<float>(currents, currents + n)));
  writeInput("motor_debug_control_points", Variant(QVector<float>(controlPoints, controlPoints + n)));
}

} // namespace rovalo
