// Event decoding and calls of the channel classes.
#include <algorithm>

#include "tyk/rovalo/api2/Drive.h"
#include "tyk/rovalo/api2/Fleet.h"
#include "tyk/rovalo/api2/InputOutput.h"
#include "tyk/rovalo/api2/Power.h"
#include "tyk/rovalo/api2/Sensors.h"
#include "tyk/rovalo/api2/Tools.h"
#include "tyk/rovalo/api2/Vision.h"

namespace tyk {
namespace rovalo {
namespace api2 {

namespace {

// Handlers take an int count, so larger sizes stop at 0x7fffffff instead of turning negative.
int sizeOf(std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, 0x7fffffff)); }

/// The bytes of an event: its data when it has any, else its text.
std::pair<const char*, int> payload(const Event& event) {
  // Data that is set but empty still wins over the text and gives size 0. The pointer refers into
  // the event, so it must not be kept after the handler returns.
  if (event.data) {
    return {reinterpret_cast<const char*>(event.data->data()), sizeOf(event.data->size())};
  }
  return {event.text.data(), sizeOf(event.text.size())};
}

// A null pointer or a size of 0 or less gives an empty list, so the call is still sent, but
// without values.
std::vector<double> toDoubles(const float* values, int size) {
  std::vector<double> out;
  for (int i = 0; values && i < size; ++i) {
    out.push_back(values[i]);
  }
  return out;
}

std::vector<double> toDoubles(const int* values, int size) {
  std::vector<double> out;
  for (int i = 0; values && i < size; ++i) {
    out.push_back(values[i]);
  }
  return out;
}

} // namespace

// A motor has no events of its own: it listens to the array's events and uses its channel number
// as the index into their values. The event's own number plays no part, and a motor without a
// number takes nothing.
bool Motor::accepts(const Event& event) const {
  return event.channel == "MotorArray" && channelNumber() >= 0 &&
         (event.name == "velocitiesChangedEvent" || event.name == "positionsChangedEvent");
}

void Motor::handle(const Event& event) {
  // The number is read again because it may have changed since accepts ran. A number of -1 becomes
  // a huge index here and fails the range check below.
  const std::size_t i = static_cast<std::size_t>(channelNumber());
  if (i >= event.values.size()) {
    return;
  }
  if (event.name == "velocitiesChangedEvent") {
    _velocity.store(toFloat(event.values[i]));
  } else {
    // This branch can only be positionsChangedEvent, since accepts lets just two names through;
    // accepting a third name would store its values as positions.
    _position.store(clampTo<int>(event.values[i]));
  }
}

void MotorArray::setSpeedSetPoints(const float* speeds, int size) {
  send("setSpeedSetPoints", toDoubles(speeds, size));
}

void MotorArray::handle(const Event& event) {
  if (event.name == "velocitiesChangedEvent") {
    // The vector lives only for this call, so an override must copy the values it wants to keep.
    // The other array handlers below work the same way.
    const std::vector<float> v = floatValues(event);
    velocitiesChangedEvent(v.data(), sizeOf(v.size()));
  } else if (event.name == "positionsChangedEvent") {
    const std::vector<int> v = intValues(event);
    positionsChangedEvent(v.data(), sizeOf(v.size()));
  } else if (event.name == "currentsChangedEvent") {
    const std::vector<float> v = floatValues(event);
    currentsChangedEvent(v.data(), sizeOf(v.size()));
  }
}

// Unpacks a flat list: value 0 goes to the handler as it is, value 1 is the sample count n, and
// then come five blocks of n values each, for times, setpoints, speeds, currents and control.
void MotorDebug::handle(const Event& event) {
  if (event.name != "motorDebugEvent") {
    return;
  }
  // The size test keeps the unsigned subtraction from wrapping on an event with fewer than two
  // values.
  const std::size_t available = event.values.size() > 2 ? (event.values.size() - 2) / 5 : 0;
  // The count is capped by the complete sets present, so no index below passes the end. With 12
  // values, (12 - 2) / 5 allows 2 samples, even if value 1 says 4.
  const std::size_t n = std::min<std::size_t>(available, clampTo<unsigned int>(value(event, 1)));
  std::vector<unsigned int> times(n);
  std::vector<float> setpoints(n), speeds(n), currents(n), control(n);
  for (std::size_t i = 0; i < n; ++i) {
    times[i] = clampTo<unsigned int>(event.values[2 + i]);
    // With n = 2, times sit at 2 and 3, setpoints at 4 and 5, speeds at 6 and 7, currents at 8 and
    // 9, and control at 10 and 11.
    setpoints[i] = toFloat(event.values[2 + n + i]);
    speeds[i] = toFloat(event.values[2 + 2 * n + i]);
    currents[i] = toFloat(event.values[2 + 3 * n + i]);
    control[i] = toFloat(event.values[2 + 4 * n + i]);
  }
  motorDebugEvent(clampTo<int>(value(event, 0)), times.data(), setpoints.data(), speeds.data(),
                  currents.data(), control.data(), sizeOf(n));
}

void OmniDrive::handle(const Event& event) {
  if (event.name == "driveLayoutChangedEvent") {
    driveLayoutChangedEvent(value(event, 0), value(event, 1), value(event, 2), value(event, 3),
                            value(event, 4));
  }
}

void Odometry::handle(const Event& event) {
  // The position values pass through as doubles and the next three are narrowed to float; a short
  // event yields 0 for what it lacks rather than being dropped.
  if (event.name == "readingsEvent") {
    readingsEvent(value(event, 0), value(event, 1), value(event, 2), toFloat(value(event, 3)),
                  toFloat(value(event, 4)), toFloat(value(event, 5)), clampTo<unsigned int>(value(event, 6)));
  }
}

void AnalogInputArray::handle(const Event& event) {
  if (event.name == "valuesChangedEvent") {
    const std::vector<float> v = floatValues(event);
    valuesChangedEvent(v.data(), sizeOf(v.size()));
  }
}

void DigitalInputArray::handle(const Event& event) {
  if (event.name == "valuesChangedEvent") {
    const std::vector<int> v = intValues(event);
    valuesChangedEvent(v.data(), sizeOf(v.size()));
  }
}

void DigitalOutputArray::setValues(const int* values, int size) {
  // The values go out as doubles, which hold every 32-bit int exactly.
  send("setValues", toDoubles(values, size));
}

void DigitalOutputArray::handle(const Event& event) {
  if (event.name == "digitalOutputStatusChangedEvent") {
    const std::vector<int> v = intValues(event);
    digitalOutputStatusChangedEvent(v.data(), sizeOf(v.size()));
  }
}

void RelayArray::setValues(const int* values, int size) { send("setValues", toDoubles(values, size)); }

void RelayArray::handle(const Event& event) {
  if (event.name == "relayStatusChangedEvent") {
    const std::vector<int> v = intValues(event);
    relayStatusChangedEvent(v.data(), sizeOf(v.size()));
  }
}

void EncoderInput::handle(const Event& event) {
  if (event.name == "readingsChangedEvent") {
    readingsChangedEvent(clampTo<int>(value(event, 0)), clampTo<int>(value(event, 1)),
                         toFloat(value(event, 2)));
  }
}

void DistanceSensorArray::handle(const Event& event) {
  if (event.name == "voltagesChangedEvent") {
    const std::vector<float> v = floatValues(event);
    voltagesChangedEvent(v.data(), sizeOf(v.size()));
  }
}

void Bumper::handle(const Event& event) {
  if (event.name == "bumperEvent") {
    // Anything other than 0 counts as true, and an event without values reads as false.
    bumperEvent(value(event, 0) != 0.0);
  }
}

void Gyroscope::handle(const Event& event) {
  if (event.name == "gyroscopeEvent") {
    gyroscopeEvent(toFloat(value(event, 0)), toFloat(value(event, 1)));
  }
}

void GyroscopeExt::handle(const Event& event) {
  if (event.name == "gyroscopeExtEvent") {
    gyroscopeExtEvent(toFloat(value(event, 0)), toFloat(value(event, 1)));
  }
}

void NorthStar::handle(const Event& event) {
  if (event.name != "readingsEvent") {
    return;
  }
  // The eight fields are read by position, so their order here must match the order in which the
  // sender fills the event.
  NorthStarReadings r;
  r.sequenceNumber = clampTo<unsigned int>(value(event, 0));
  r.roomId = clampTo<unsigned int>(value(event, 1));
  r.numSpotsVisible = clampTo<unsigned int>(value(event, 2));
  r.posX = toFloat(value(event, 3));
  r.posY = toFloat(value(event, 4));
  r.posTheta = toFloat(value(event, 5));
  r.magSpot0 = clampTo<unsigned int>(value(event, 6));
  r.magSpot1 = clampTo<unsigned int>(value(event, 7));
  readingsEvent(r);
}

void PowerManagement::handle(const Event& event) {
  if (event.name != "readingsEvent") {
    return;
  }
  const float voltage = toFloat(value(event, 0));
  const float current = toFloat(value(event, 1));
  // One event feeds both overloads, the detailed one first. The status text is a pointer into the
  // event, valid only during the call.
  readingsEvent(voltage, current, value(event, 2) != 0.0, clampTo<int>(value(event, 3)), event.text.c_str(),
                value(event, 4) != 0.0, clampTo<int>(value(event, 5)));
  // This overload is given the current first and the voltage second, the reverse of the call
  // above; both are floats, so the compiler would not notice a swap.
  readingsEvent(current, voltage);
}

void PowerOutput::handle(const Event& event) {
  if (event.name == "readingsEvent") {
    readingsEvent(toFloat(value(event, 0)));
  }
}

void PowerButton::handle(const Event& event) {
  if (event.name == "pressedChanged") {
    pressedChanged(value(event, 0) != 0.0);
  }
}

void Charger::handle(const Event& event) {
  if (event.name == "chargerInfoChanged") {
    // The text travels beside the numbers, so it takes no index: values 0 to 5 fill the arguments
    // before it.
    chargerInfoChanged(clampTo<unsigned int>(value(event, 0)), toFloat(value(event, 1)),
                       toFloat(value(event, 2)), toFloat(value(event, 3)), toFloat(value(event, 4)),
                       clampTo<int>(value(event, 5)), event.text.c_str());
  } else if (event.name == "chargerErrorChanged") {
    chargerErrorChanged(clampTo<unsigned int>(value(event, 0)), event.text.c_str());
  } else if (event.name == "chargerVersionChanged") {
    chargerVersionChanged(clampTo<int>(value(event, 0)), clampTo<int>(value(event, 1)),
                          clampTo<int>(value(event, 2)));
  }
}

void TarnelCharger::handle(const Event& event) {
  if (event.name == "tarnel_charger_infoEvent") {
    // The bytes are passed on undecoded, with their length; binary data may contain zero bytes, so
    // the length rather than a terminator marks the end.
    const auto bytes = payload(event);
    tarnel_charger_infoEvent(bytes.first, bytes.second);
  }
}

void ElectricalGripper::handle(const Event& event) {
  if (event.name == "stateChangedEvent") {
    stateChangedEvent(clampTo<int>(value(event, 0)));
  }
}

// Sends 18 values, the nine positions first and the nine speeds after them. Both pointers must
// refer to at least nine floats, as neither is tested.
void Grappler::setAxes(const float* positions, const float* speeds) {
  std::vector<double> values;
  for (int i = 0; i < 9; ++i) {
    values.push_back(positions[i]);
  }
  for (int i = 0; i < 9; ++i) {
    values.push_back(speeds[i]);
  }
  send("setAxes", std::move(values));
}

// Returns a copy taken under the lock, so the caller never sees a half-written set. Only
// servoInfoEvent refreshes it; the other events leave it as it was.
GrapplerReadings Grappler::info() const {
  std::lock_guard<std::mutex> lock(_infoMutex);
  return _info;
}

// Writes three header values and then seven for each of maxNumServos servos, whatever numServos
// says, so the length is fixed. decodeReadings relies on this same order, and a change to one
// needs the other.
std::vector<double> Grappler::encodeReadings(const GrapplerReadings& r) {
  std::vector<double> v = {double(r.numServos), double(r.sequenceNumber), double(r.protocol)};
  for (int i = 0; i < GrapplerReadings::maxNumServos; ++i) {
    v.insert(v.end(), {r.angles[i], r.speeds[i], double(r.errors[i]), double(r.voltages[i]),
                       double(r.currents[i]), r.cwAxesLimits[i], r.ccwAxesLimits[i]});
  }
  return v;
}

GrapplerReadings Grappler::decodeReadings(const std::vector<double>& v) {
  GrapplerReadings r;
  // Header values that are missing read as 0, so an empty list decodes to no servos instead of
  // failing.
  auto at = [&v](std::size_t i) { return i < v.size() ? v[i] : 0.0; };
  // Limited to 0 through maxNumServos, so that a reader looping up to numServos stays inside the
  // arrays.
  r.numServos = std::max(0, std::min(GrapplerReadings::maxNumServos, clampTo<int>(at(0))));
  r.sequenceNumber = clampTo<int>(at(1));
  r.protocol = clampTo<int>(at(2));
  for (int i = 0; i < GrapplerReadings::maxNumServos; ++i) {
    // Servo i starts after the header and i blocks of seven: servo 2 starts at 3 + 14 = 17 and
    // ends at 23.
    const std::size_t base = 3 + 7 * std::size_t(i);
    // A block that is cut short is skipped as a whole, and with it the rest; those servos keep the
    // contents of a fresh GrapplerReadings.
    if (base + 6 >= v.size()) {
      break;
    }
    r.angles[i] = toFloat(v[base]);
    r.speeds[i] = toFloat(v[base + 1]);
    r.errors[i] = clampTo<int>(v[base + 2]);
    r.voltages[i] = clampTo<int>(v[base + 3]);
    r.currents[i] = clampTo<int>(v[base + 4]);
    r.cwAxesLimits[i] = toFloat(v[base + 5]);
    r.ccwAxesLimits[i] = toFloat(v[base + 6]);
  }
  return r;
}

void Grappler::handle(const Event& event) {
  // Handled before the decoding because this event uses no readings.
  if (event.name == "toggleTorqueEvent") {
    toggleTorqueEvent();
    return;
  }
  const GrapplerReadings r = decodeReadings(event.values);
  if (event.name == "servoInfoEvent") {
    {
      // The lock ends before the handler runs: an override that calls info() would otherwise lock
      // the same non-recursive mutex twice.
      std::lock_guard<std::mutex> lock(_infoMutex);
      _info = r;
    }
    servoInfoEvent(r);
  } else if (event.name == "readingsEvent") {
    readingsEvent(r);
  } else if (event.name == "storePositionsEvent") {
    storePositionsEvent(r);
  }
}

void KyraArm::setPressures(const float* pressures, int size) {
  // Like the other array setters, this keeps the caller's order, and the copy means the array may
  // be reused once the call returns.
  send("setPressures", toDoubles(pressures, size));
}

void KyraArm::handle(const Event& event) {
  if (event.name == "pressuresChangedEvent") {
    const std::vector<float> v = floatValues(event);
    pressuresChangedEvent(v.data(), sizeOf(v.size()));
  } else if (event.name == "pressureSensorChangedEvent") {
    pressureSensorChangedEvent(value(event, 0) != 0.0);
  } else if (event.name == "stringPotsChangedEvent") {
    const std::vector<float> v = floatValues(event);
    stringPotsChangedEvent(v.data(), sizeOf(v.size()));
  } else if (event.name == "foilPotChangedEvent") {
    foilPotChangedEvent(toFloat(value(event, 0)));
  }
}

// Moves the camera from one number to another with up to two calls; setting the same number again
// sends nothing.
void Camera::setCameraNumber(int number) {
  const int old = channelNumber();
  if (old == number) {
    return;
  }
  if (old >= 0) {
    // Must go out before the number changes, because send stamps a numbered channel's call with
    // the current one. Going from 0 to 2 sends -1 under number 0, then 2 under number 2.
    send("setCameraNumber", {-1.0});
  }
  setChannelNumber(number);
  if (number >= 0) {
    send("setCameraNumber", {double(number)});
  }
}

void Camera::handle(const Event& event) {
  if (event.name == "imageReceivedEvent") {
    // An image event without data still reaches the handler, with a null pointer and size 0, so
    // overrides have to allow for that.
    const unsigned char* data = event.data ? event.data->data() : nullptr;
    const unsigned int size = event.data ? clampTo<unsigned int>(double(event.data->size())) : 0u;
    imageReceivedEvent(data, size, clampTo<unsigned int>(value(event, 0)),
                       clampTo<unsigned int>(value(event, 1)), clampTo<unsigned int>(value(event, 2)));
  } else if (event.name == "settingsChangedEvent") {
    settingsChangedEvent(clampTo<unsigned int>(value(event, 0)), clampTo<unsigned int>(value(event, 1)),
                         event.text);
  } else if (event.name == "capabilitiesChangedEvent") {
    capabilitiesChangedEvent();
  } else if (event.name == "calibrationChanged") {
    // These values are already doubles, so the event's own storage is handed over without a copy;
    // it is valid only during the call.
    calibrationChanged(event.values.data(), sizeOf(event.values.size()));
  }
}

// Flattens a scan into ten header values, the ranges and then the intensities, with frame_id as
// the text. fromEvent is its inverse, and both depend on the same positions.
Event LaserRangeFinderReadings::toEvent(int number) const {
  Event e = Event::make("LaserRangeFinder", "scanEvent", {}, frame_id, number);
  e.values.reserve(10 + ranges.size() + intensities.size());
  // The last header value is the number of ranges, the only mark of where the intensities begin.
  e.values.insert(e.values.end(), {double(seq), double(stamp), angle_min, angle_max, angle_increment,
                                   time_increment, scan_time, range_min, range_max, double(ranges.size())});
  e.values.insert(e.values.end(), ranges.begin(), ranges.end());
  e.values.insert(e.values.end(), intensities.begin(), intensities.end());
  return e;
}

LaserRangeFinderReadings LaserRangeFinderReadings::fromEvent(const Event& event) {
  const auto& v = event.values;
  auto at = [&v](std::size_t i) { return i < v.size() ? v[i] : 0.0; };
  LaserRangeFinderReadings r;
  r.seq = clampTo<unsigned int>(at(0));
  r.stamp = clampTo<unsigned int>(at(1));
  r.frame_id = event.text;
  r.angle_min = toFloat(at(2));
  r.angle_max = toFloat(at(3));
  r.angle_increment = toFloat(at(4));
  r.time_increment = toFloat(at(5));
  r.scan_time = toFloat(at(6));
  r.range_min = toFloat(at(7));
  r.range_max = toFloat(at(8));
  const std::size_t available = v.size() > 10 ? v.size() - 10 : 0;
  // Never more ranges than there are values: 13 values leave 3 after the header, so a stated count
  // of 5 gives 3 ranges and no intensities.
  const std::size_t n = std::min<std::size_t>(available, clampTo<unsigned int>(at(9)));
  for (std::size_t i = 0; i < n; ++i) {
    r.ranges.push_back(toFloat(v[10 + i]));
  }
  // Whatever follows the ranges is taken as intensities. A scan of 3 ranges and 3 intensities has
  // 16 values, with ranges at 10 to 12 and intensities at 13 to 15.
  for (std::size_t i = 10 + n; i < v.size(); ++i) {
    r.intensities.push_back(toFloat(v[i]));
  }
  return r;
}

void LaserRangeFinder::setLaserRangeFinderNumber(int number) {
  const int old = channelNumber();
  if (old == number) {
    return;
  }
  if (old >= 0) {
    // As with the camera, -1 is sent while the old number is still set, and the new number is
    // announced only after the switch.
    send("setLaserRangeFinderNumber", {-1.0});
  }
  setChannelNumber(number);
  if (number >= 0) {
    send("setLaserRangeFinderNumber", {double(number)});
  }
}

void LaserRangeFinder::handle(const Event& event) {
  if (event.name == "scanEvent") {
    scanEvent(LaserRangeFinderReadings::fromEvent(event));
  }
}

// Besides its own channel it follows the connection's opening and closing. The event number is not
// looked at, so setting a channel number would not narrow what arrives.
bool Dorazoz4::accepts(const Event& event) const {
  return event.channel == "Dorazoz4" || (event.channel == "Com" && (event.name == "connectedEvent" ||
                                                                    event.name == "connectionClosedEvent"));
}

void Dorazoz4::handle(const Event& event) {
  if (event.channel == "Com") {
    if (event.name == "connectedEvent") {
      comConnected();
    } else {
      // accepts passes only two Com events, so whatever is not connectedEvent here is the closing
      // one.
      comDisconnected();
    }
    return;
  }
  // The view is taken once for all three events and points into the event, so handlers must copy
  // what they keep.
  const auto bytes = payload(event);
  if (event.name == "jobListEvent") {
    jobListEvent(bytes.first, bytes.second);
  } else if (event.name == "robotInfoEvent") {
    robotInfoEvent(bytes.first, bytes.second);
  } else if (event.name == "fleetcom_responseEvent") {
    fleetcom_responseEvent(bytes.first, bytes.second);
  }
}

} // namespace api2
} // namespace rovalo
} // namespace tyk
