#ifndef TYK_ROVALO_API2_DRIVE_H
#define TYK_ROVALO_API2_DRIVE_H

#include <atomic>
#include <vector>

#include "tyk/rovalo/api2/Channel.h"

namespace tyk {
namespace rovalo {
namespace api2 {

/// One motor; keeps the last reported speed and position of its number from the motor array's
/// events.
class Motor : public Channel {
public:
  Motor() : Channel("Motor", true) {}
  void setMotorNumber(int number) { setChannelNumber(number); }
  float actualVelocity() const { return _velocity.load(); }
  int actualPosition() const { return _position.load(); }
  void resetPosition(int position = 0) { send("resetPosition", {double(position)}); }

protected:
  bool accepts(const Event& event) const override;
  void handle(const Event& event) override;

private:
  std::atomic<float> _velocity{0.0f};
  std::atomic<int> _position{0};
};

/// The three drive motors together. Events carry one value per motor.
class MotorArray : public Channel {
public:
  MotorArray() : Channel("MotorArray", false) {}
  void setSpeedSetPoints(const float* speeds, int size);

protected:
  virtual void velocitiesChangedEvent(const float* /*velocities*/, int /*size*/) {}
  virtual void positionsChangedEvent(const int* /*positions*/, int /*size*/) {}
  virtual void currentsChangedEvent(const float* /*currents*/, int /*size*/) {}
  void handle(const Event& event) override;
};

/// A trace of one motor's controller. Event values: motor, count, then count values each of the
/// times, speed set-points, speeds, currents and control points.
class MotorDebug : public Channel {
public:
  MotorDebug() : Channel("MotorDebug", false) {}
  void startDebug(int motor) { send("startDebug", {double(motor)}); }

protected:
  virtual void motorDebugEvent(int /*motor*/, const unsigned int* /*times*/, const float* /*speedSetpoints*/,
                               const float* /*speeds*/, const float* /*currents*/,
                               const float* /*controlPoints*/, int /*size*/) {}
  void handle(const Event& event) override;
};

/// Robot velocity set-points; the robot reports its drive layout (rb, rw, fctrl, gear, motor type).
class OmniDrive : public Channel {
public:
  OmniDrive() : Channel("OmniDrive", false) {}
  void setVelocity(float vx, float vy, float omega) { send("setVelocity", {vx, vy, omega}); }

protected:
  virtual void driveLayoutChangedEvent(double /*rb*/, double /*rw*/, double /*fctrl*/, double /*gear*/,
                                       double /*motorType*/) {}
  void handle(const Event& event) override;
};

/// The odometry pose. Event values: x, y, phi, vx, vy, omega, sequence number.
class Odometry : public Channel {
public:
  Odometry() : Channel("Odometry", false) {}
  void set(double x, double y, double phi, bool blocking) { send("set", {x, y, phi, blocking ? 1.0 : 0.0}); }

protected:
  virtual void readingsEvent(double /*x*/, double /*y*/, double /*phi*/, float /*vx*/, float /*vy*/,
                             float /*omega*/, unsigned int /*seq*/) {}
  void handle(const Event& event) override;
};

} // namespace api2
} // namespace rovalo
} // namespace tyk

#endif
