/*
 * Drives the gripper, the arm and the KYRA part: outputs of the diagram become commands in write,
 * and events of the robot become inputs. The arm takes its axis values either from the diagram or
 * from positions stored in configuration variables, and can append its last readings to that list.
 * KYRA remembers the id of each output's last value and sends only what has been set anew, which
 * is why its start must run before the first write of a run.
 */
#include "ToolParts.h"

#include "tessil/Log.h"
#include "tyk/core/Vector.h"

namespace rovalo {

using tyk::core::variant::Variant;

void MyElectricalGripper::write() {
  if (readOutput("gripper_open").toBool()) {
    api2::ElectricalGripper::open();
  } else {
    api2::ElectricalGripper::close();
  }
}

// State 1 is open and 2 is closed. Any other state clears both inputs, so neither being true is a
// normal condition.
void MyElectricalGripper::stateChangedEvent(int state) {
  if (state == 1) {
    writeInput("gripper_isOpened", Variant(true));
    writeInput("gripper_isClosed", Variant(false));
  } else if (state == 2) {
    writeInput("gripper_isClosed", Variant(true));
    writeInput("gripper_isOpened", Variant(false));
  } else {
    writeInput("gripper_isClosed", Variant(false));
    writeInput("gripper_isOpened", Variant(false));
  }
}

// Publishes the limits and axis count at the start of a run without waiting for the next servo
// event.
void MyGrappler::start() { servoInfoEvent(info()); }

void MyGrappler::write() {
  // A negative selection takes the axes from the outputs, and one below num_pos takes a stored
  // position. Axes that get no value stay at position 0 and speed 0.
  float positions[9] = {0}, speeds[9] = {0};
  const int select = readOutput("select_pos").toInt();
  if (select < 0) {
    for (int i = 0; i < 9; ++i) {
      positions[i] = readOutput(indexed("axis", i).append("_setpos").c_str()).toFloat();
      speeds[i] = readOutput(indexed("axis", i).append("_setspeed").c_str()).toFloat();
    }
  } else if (select < readConfigVariable("num_pos").toInt()) {
    const tyk::core::Vector<float> stored =
        readConfigVariable(("pos" + std::to_string(select)).c_str()).toFloatVector();
    const int size = stored.size();
    // Keyed by position and size, so the warning appears once for each pair and returns if the
    // entry is stored with another wrong size. The size test comes first, so good entries are not
    // recorded.
    if ((size > 18 || size % 2 != 0) && _warned.insert(std::make_pair(select, size)).second) {
      tessil::Log::singleton() << tessil::Log::Warning
                               << TYK_MESSAGE(
                                      "rovalo::ToolParts",
                                      "The stored arm position \"pos%1\" holds %2 values instead of at most "
                                      "nine pairs; only its first whole pairs of at most nine are sent.")
                                      .arg(select)
                                      .arg(size)
                               << '\n';
    }
    // Pairs are position, then speed. With 5 values, j = 0 and 1 are read; j = 2 would need index
    // 5, so the odd last value is left out.
    for (int j = 0; j < 9 && 2 * j + 1 < size; ++j) {
      positions[j] = stored[2 * j];
      speeds[j] = stored[2 * j + 1];
    }
  }
  setAxes(positions, speeds);
}

// Uses the readings kept by the latest readingsEvent and does not ask the robot for new ones.
void MyGrappler::storeCurrentPosition() { storePositionsEvent(_lastReadings.readings()); }

void MyGrappler::servoInfoEvent(const api2::GrapplerReadings& info) {
  _lastServoInfo = api2::QtGrapplerReadings(info);
  writeInput("manipulator_limits", Variant(_lastServoInfo));
  writeInput("num_axes_found", Variant(static_cast<unsigned int>(info.numServos)));
}

void MyGrappler::readingsEvent(const api2::GrapplerReadings& readings) {
  _lastReadings = api2::QtGrapplerReadings(readings);
  writeInput("manipulator_readings", Variant(_lastReadings));
}

void MyGrappler::storePositionsEvent(const api2::GrapplerReadings& r) {
  const int n = readConfigVariable("num_pos").toInt();
  const int m = readConfigVariable("num_pos_max").toInt();
  // n + 1 < m without overflowing at the largest n.
  if (n < m - 1) {
    // The count comes from the event, so it is held between 0 and 16 before it sizes the vector
    // and indexes the angles.
    const int servos = r.numServos < 0 ? 0 : r.numServos > 16 ? 16 : r.numServos;
    tyk::core::Vector<float> position(static_cast<unsigned int>(2 * servos));
    for (int s = 0; s < servos; ++s) {
      position[2 * s] = r.angles[s];
      position[2 * s + 1] = 10.0f;
    }
    // The position is written before the count grows, so num_pos does not cover an entry that is
    // still to be written.
    writeConfigVariable(("pos" + std::to_string(n)).c_str(), Variant(position));
    writeConfigVariable("num_pos", Variant(n + 1));
  }
}

namespace {
const char* const kSwitches[4] = {"kyra_compressors", "kyra_water_drain_valve", "kyra_gripper_valve1",
                                  "kyra_gripper_valve2"};
}

// Forgets the ids of the last run, so an output holding a value with a real id counts as changed
// in the first write.
void MyKYRA::start() {
  for (tyk::core::variant::Id& id : _ids) {
    id = tyk::core::variant::Id::null;
  }
}

void MyKYRA::write() {
  float pressures[8];
  bool changed = false;
  for (int i = 0; i < 8; ++i) {
    const Variant value = readOutput(indexed("kyra_b", i).c_str());
    pressures[i] = value.toFloat();
    // Compares ids, not values. One changed pressure is enough to send all eight, since they go
    // out as one set.
    if (value.id() != _ids[i]) {
      _ids[i] = value.id();
      changed = true;
    }
  }
  if (changed) {
    setPressures(pressures, 8);
  }
  for (int k = 0; k < 4; ++k) {
    const Variant value = readOutput(kSwitches[k]);
    // The switches use slots 8 to 11, after the eight pressures, and are sent one by one.
    if (value.id() == _ids[8 + k]) {
      continue;
    }
    _ids[8 + k] = value.id();
    const bool on = value.toBool();
    switch (k) {
    case 0:
      setCompressorsEnabled(on);
      break;
    case 1:
      setWaterDrainValve(on);
      break;
    case 2:
      setGripperValve1(on);
      break;
    default:
      setGripperValve2(on);
      break;
    }
  }
}

// Sends the resting state directly and leaves the remembered ids alone; start clears them before
// the next run.
void MyKYRA::stop() {
  const float zeros[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  setPressures(zeros, 8);
  setCompressorsEnabled(false);
  setWaterDrainValve(false);
  setGripperValve1(false);
  setGripperValve2(false);
}

void MyKYRA::pressuresChangedEvent(const float* values, int size) {
  // A negative size is treated as 0 and gives an empty vector.
  writeInput("kyra_readings", Variant(tyk::core::Vector<float>(values, values + (size > 0 ? size : 0))));
}

void MyKYRA::pressureSensorChangedEvent(bool on) { writeInput("kyra_pressure_sensor", Variant(on)); }

void MyKYRA::stringPotsChangedEvent(const float* values, int size) {
  writeInput("kyra_string_potis", Variant(tyk::core::Vector<float>(values, values + (size > 0 ? size : 0))));
}

void MyKYRA::foilPotChangedEvent(float value) { writeInput("kyra_foil_poti", Variant(value)); }

} // namespace rovalo
