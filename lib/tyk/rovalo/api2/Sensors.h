/*
 * Channels through which the robot's sensors report. Each class overrides handle for its own
 * events and declares a virtual method with an empty default, which a subclass overrides to
 * receive the readings. None is numbered, and only the ceiling sensor also sends calls, to set
 * itself up.
 */
#ifndef TYK_ROVALO_API2_SENSORS_H
#define TYK_ROVALO_API2_SENSORS_H

#include "tyk/rovalo/api2/Channel.h"

namespace tyk {
namespace rovalo {
namespace api2 {

class DistanceSensorArray : public Channel {
public:
  DistanceSensorArray() : Channel("DistanceSensorArray", false) {}

protected:
  // The simulated robot sends nine voltages, one for each direction around its body;
  // SimulatedRobot::distanceOfVoltage turns a voltage into metres.
  virtual void voltagesChangedEvent(const float* /*voltages*/, int /*size*/) {}
  void handle(const Event& event) override;
};

class Bumper : public Channel {
public:
  Bumper() : Channel("Bumper", false) {}

protected:
  // The simulated robot repeats the state every tenth tick, so an event need not mean a change.
  virtual void bumperEvent(bool /*hasContact*/) {}
  void handle(const Event& event) override;
};

/// Event values: angle, rate.
class Gyroscope : public Channel {
public:
  Gyroscope() : Channel("Gyroscope", false) {}

protected:
  virtual void gyroscopeEvent(float /*angle*/, float /*rate*/) {}
  void handle(const Event& event) override;
};

class GyroscopeExt : public Channel {
public:
  GyroscopeExt() : Channel("GyroscopeExt", false) {}

protected:
  virtual void gyroscopeExtEvent(float /*angle*/, float /*rate*/) {}
  void handle(const Event& event) override;
};

/// One reading of the ceiling localisation sensor; event values in field order.
struct NorthStarReadings {
  unsigned int sequenceNumber = 0;
  unsigned int roomId = 0;
  unsigned int numSpotsVisible = 0;
  // The simulated robot gives the position in millimetres and the angle in radians.
  float posX = 0.0f;
  float posY = 0.0f;
  float posTheta = 0.0f;
  unsigned int magSpot0 = 0;
  unsigned int magSpot1 = 0;
};

class NorthStar : public Channel {
public:
  NorthStar() : Channel("NorthStar", false) {}
  void setRoomId(unsigned char roomId) { send("setRoomId", {double(roomId)}); }
  void setCeilingCal(float ceilingHeight) { send("setCeilingCal", {ceilingHeight}); }

protected:
  virtual void readingsEvent(const NorthStarReadings& /*readings*/) {}
  void handle(const Event& event) override;
};

} // namespace api2
} // namespace rovalo
} // namespace tyk

#endif
