#ifndef KAVRIK_DEVICES_ROVALO_TOOLPARTS_H
#define KAVRIK_DEVICES_ROVALO_TOOLPARTS_H

#include <set>
#include <utility>

#include "Part.h"
#include "tyk/core/variant/Id.h"
#include "tyk/rovalo/api2/Tools.h"

namespace rovalo {

namespace api2 = tyk::rovalo::api2;

class MyElectricalGripper : public api2::ElectricalGripper, public Part {
public:
  explicit MyElectricalGripper(plugin::simulation::DeviceDelegate& delegate) : Part(delegate) {}
  void write() override;

protected:
  void stateChangedEvent(int state) override;
};

/// The servo arm: axis set-points from the outputs or from a stored position, and storing the
/// current position in the configuration. The end of a run sends the arm nothing (many servos take
/// speed 0 as "as fast as possible"): the axes go on to the set-points sent last.
class MyGrappler : public api2::Grappler, public Part {
public:
  explicit MyGrappler(plugin::simulation::DeviceDelegate& delegate) : Part(delegate) {}
  void start() override;
  void write() override;
  void storeCurrentPosition();

protected:
  void servoInfoEvent(const api2::GrapplerReadings& info) override;
  void readingsEvent(const api2::GrapplerReadings& readings) override;
  void storePositionsEvent(const api2::GrapplerReadings& readings) override;

private:
  api2::QtGrapplerReadings _lastReadings;
  api2::QtGrapplerReadings _lastServoInfo;
  // Stored positions already warned about, by index and number of values.
  std::set<std::pair<int, int>> _warned;
};

/// The bionic arm: sends pressures and switches only when a block wrote them anew.
class MyKYRA : public api2::KyraArm, public Part {
public:
  explicit MyKYRA(plugin::simulation::DeviceDelegate& delegate) : Part(delegate) {}
  void start() override;
  void write() override;
  void stop() override;

protected:
  void pressuresChangedEvent(const float* values, int size) override;
  void pressureSensorChangedEvent(bool on) override;
  void stringPotsChangedEvent(const float* values, int size) override;
  void foilPotChangedEvent(float value) override;

private:
  tyk::core::variant::Id _ids[12];
};

} // namespace rovalo

#endif
