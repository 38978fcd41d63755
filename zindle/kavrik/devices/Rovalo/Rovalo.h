#ifndef KAVRIK_DEVICES_ROVALO_ROVALO_H
#define KAVRIK_DEVICES_ROVALO_ROVALO_H

#include <atomic>
#include <memory>
#include <vector>

#include <QObject>
#include <QTimer>

#include "DeviceLog.h"
#include "DriveParts.h"
#include "MyCom.h"
#include "PowerParts.h"
#include "SensorParts.h"
#include "ToolParts.h"
#include "VisionParts.h"
#include "plugin/simulation/Device.h"
#include "tyk/rovalo/api2/Fleet.h"

namespace rovalo {

/// The robot device "TYK GmbH Rovalo": one connection to the robot, whose events become the
/// device's inputs, state and configuration variables, and whose outputs go to the robot after
/// every diagram step.
///
/// The device, its connection and timers live in the thread that created it. read and write run
/// on the execution thread; events raised inside read reach the device's handlers queued through
/// the owner's event loop. The connection state and the running flag are atomic, since the
/// dialogs' direct requests come from the owner's thread during a run.
class Rovalo : public QObject, public plugin::simulation::Device {
  Q_OBJECT
public:
  explicit Rovalo(plugin::simulation::DeviceDelegate& delegate);
  ~Rovalo() override;

  void open() override;
  void close() override;
  void start() override;
  void stop() override;
  void read() override;
  void write() override;
  Variant simulationDirectExec(const Variant& role, const Variant& argument) override;
  bool isConnected() const override;

protected:
  void timerEvent(QTimerEvent* event) override;

private slots:
  void on_connectTimer_timeout();
  void on_com_error(const QString& text);
  void on_com_connected();
  void on_com_disconnected();
  void on_com_connectionQuality(float quality);
  void on_com_log(const QString& text, int level);
  void on_power_button_pressed();

private:
  void stopConnectTimer();
  void updateConnectionState(int state);
  void resetCamera();
  void post(int role, const Variant& value);
  /// Posts an error text for the dialogs and keeps it for a dialog that opens later.
  void postError(const QString& text);

  std::atomic<bool> _running{false};
  httpgateway::DeviceLog _errors;
  std::atomic<int> _connectionState{-1};
  MyCom _com;
  MyAnalogInput _analogInput;
  MyDigitalInput _digitalInput;
  std::vector<std::unique_ptr<MyCamera>> _cameras;
  std::vector<std::unique_ptr<MyLaserRangeFinder>> _laserRangeFinders;
  MyMotor _motor;
  MyMotorDebug _motorDebug;
  MyDistanceSensorArray _distanceSensors;
  MyBumper _bumper;
  MyGrappler _grappler;
  MyOdometry _odometry;
  MyNorthStar _northStar;
  MyDigitalOutputArray _digitalOutputArray;
  api2::DigitalOutput _digitalOutputs[8];
  MyRelayArray _relayArray;
  api2::Relay _relays[2];
  MyEncoderInput _encoderInput;
  MyPowerOutput _powerOutput;
  MyElectricalGripper _gripper;
  MyPowerManagement _powerManagement;
  MyKYRA _kyra;
  MyPowerButton _powerButton;
  MyBattery _battery;
  std::vector<std::unique_ptr<MyCharger>> _chargers;
  api2::Shutdown _shutdown;
  MyOmniDrive _omniDrive;
  MyGyroscope _gyroscope;
  MyGyroscopeExt _gyroscopeExt;
  MyTarnelCharger _tarnelCharger;
  api2::UploadProgram _uploadProgram;
  QTimer _connectTimer;
  int _disconnectTimerId = -1;
  /// A connect asked for while the last link still closed: made when it has.
  bool _connectWhenClosed = false;
};

} // namespace rovalo

#endif
