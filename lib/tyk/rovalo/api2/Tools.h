#ifndef TYK_ROVALO_API2_TOOLS_H
#define TYK_ROVALO_API2_TOOLS_H

#include <mutex>

#include "tyk/rovalo/api2/Channel.h"
#include "tyk/rovalo/api2/GrapplerReadings.h"

namespace tyk {
namespace rovalo {
namespace api2 {

/// State event values: 1 opened, 2 closed, other values in between.
class ElectricalGripper : public Channel {
public:
  ElectricalGripper() : Channel("ElectricalGripper", false) {}
  void open() { send("open"); }
  void close() { send("close"); }

protected:
  virtual void stateChangedEvent(int /*state*/) {}
  void handle(const Event& event) override;
};

/// The servo arm. Readings events carry the values of encodeReadings.
class Grappler : public Channel {
public:
  Grappler() : Channel("Grappler", false) {}
  /// Sends nine positions and nine speeds (positions first).
  void setAxes(const float* positions, const float* speeds);
  void toggleTorque() { send("toggleTorque"); }
  void setPowerEnabled(int axis, bool enabled) {
    send("setPowerEnabled", {double(axis), enabled ? 1.0 : 0.0});
  }
  /// The last servo information the robot reported.
  GrapplerReadings info() const;

  static std::vector<double> encodeReadings(const GrapplerReadings& readings);
  /// Counts beyond 16 servos are cut to 16; missing values read as cleared.
  static GrapplerReadings decodeReadings(const std::vector<double>& values);

protected:
  virtual void servoInfoEvent(const GrapplerReadings& /*info*/) {}
  virtual void readingsEvent(const GrapplerReadings& /*readings*/) {}
  virtual void storePositionsEvent(const GrapplerReadings& /*readings*/) {}
  virtual void toggleTorqueEvent() {}
  void handle(const Event& event) override;

private:
  mutable std::mutex _infoMutex;
  GrapplerReadings _info;
};

/// The bionic arm: eight bellows pressures and four switches.
class KyraArm : public Channel {
public:
  KyraArm() : Channel("KyraArm", false) {}
  void setPressures(const float* pressures, int size);
  void setCompressorsEnabled(bool on) { send("setCompressorsEnabled", {on ? 1.0 : 0.0}); }
  void setWaterDrainValve(bool on) { send("setWaterDrainValve", {on ? 1.0 : 0.0}); }
  void setGripperValve1(bool on) { send("setGripperValve1", {on ? 1.0 : 0.0}); }
  void setGripperValve2(bool on) { send("setGripperValve2", {on ? 1.0 : 0.0}); }

protected:
  virtual void pressuresChangedEvent(const float* /*pressures*/, int /*size*/) {}
  virtual void pressureSensorChangedEvent(bool /*on*/) {}
  virtual void stringPotsChangedEvent(const float* /*values*/, int /*size*/) {}
  virtual void foilPotChangedEvent(float /*value*/) {}
  void handle(const Event& event) override;
};

} // namespace api2
} // namespace rovalo
} // namespace tyk

#endif
