#ifndef KAVRIK_DEVICES_ROVALO_DRIVEPARTS_H
#define KAVRIK_DEVICES_ROVALO_DRIVEPARTS_H

#include <vector>

#include "Part.h"
#include "tyk/rovalo/api2/Drive.h"
#include "tyk/rovalo/api2/OmniDriveModel.h"

namespace rovalo {

namespace api2 = tyk::rovalo::api2;

/// Direct motor set-points and the actual motor values.
class MyMotor : public api2::MotorArray, public Part {
public:
  explicit MyMotor(plugin::simulation::DeviceDelegate& delegate);
  void setComId(api2::ComId id);
  std::vector<float> speeds() const;
  /// Zero set-points.
  void stop() override;
  using Part::write;
  /// Sends the set-points of the outputs (zeros when disabled), and zeros for nine more steps after
  /// the last moving step.
  void write(bool disabled);
  int zeroCycles() const { return _zeroCycles; }

protected:
  void velocitiesChangedEvent(const float* values, int size) override;
  void positionsChangedEvent(const int* values, int size) override;
  void currentsChangedEvent(const float* values, int size) override;

private:
  api2::Motor _motors[3];
  int _zeroCycles = 0;
};

/// Robot velocity set-points and the velocity from the actual motor speeds.
class MyOmniDrive : public api2::OmniDrive, public Part {
public:
  explicit MyOmniDrive(plugin::simulation::DeviceDelegate& delegate) : Part(delegate) {}
  void write() override;
  void setMotorSpeeds(const std::vector<float>& speeds);
  const api2::OmniDriveModel& model() const { return _model; }

protected:
  void driveLayoutChangedEvent(double rb, double rw, double fctrl, double gear, double motorType) override;

private:
  api2::OmniDriveModel _model;
};

class MyOdometry : public api2::Odometry, public Part {
public:
  explicit MyOdometry(plugin::simulation::DeviceDelegate& delegate) : Part(delegate) {}

protected:
  void readingsEvent(double x, double y, double phi, float vx, float vy, float omega,
                     unsigned int seq) override;
};

class MyMotorDebug : public api2::MotorDebug, public Part {
public:
  explicit MyMotorDebug(plugin::simulation::DeviceDelegate& delegate) : Part(delegate) {}

protected:
  void motorDebugEvent(int motor, const unsigned int* times, const float* speedSetpoints, const float* speeds,
                       const float* currents, const float* controlPoints, int size) override;
};

} // namespace rovalo

#endif
