/*
 * Turns sensor events of the robot into named device inputs, and for the encoder and North Star
 * parts also sends outputs back. Events arrive through the api2 overrides and end in writeInput.
 * Array values get their index appended to a common prefix, either through writeIndexed with its
 * single warning or through a loop of at most nine entries.
 */
#include "SensorParts.h"

#include "tessil/Log.h"

namespace rovalo {

using tyk::core::variant::Variant;

// The body is in this source file, so the template can be instantiated only here unless an
// explicit instantiation is added.
template <class Kind, class Value>
void IndexedInputs::writeIndexed(Part&, const char* prefix, const Value* values, int size, int limit) {
  for (int i = 0; i < size && i < limit; ++i) {
    // With 12 values, indices 0 to 9 are written, then index 10 warns and returns. Later events
    // write their first ten again but stay silent.
    if (i > 9) {
      if (!_warned) {
        _warned = true;
        tessil::Log::singleton() << tessil::Log::Warning
                                 << TYK_MESSAGE(
                                        "rovalo::IndexedInputs",
                                        "The robot reported %1 values for \"%2\"; those past the tenth are "
                                        "ignored.")
                                        .arg(size)
                                        .arg(prefix)
                                 << '\n';
      }
      return;
    }
    writeOne(std::string(prefix) + char('0' + i), Variant(static_cast<Kind>(values[i])));
  }
}

void MyAnalogInput::valuesChangedEvent(const float* values, int size) {
  // Passing size as the limit too leaves the ten names as the only bound.
  writeIndexed<float>(*this, "ain", values, size, size);
}

void MyDigitalInput::valuesChangedEvent(const int* values, int size) {
  writeIndexed<int>(*this, "din", values, size, size);
}

void MyDigitalOutputArray::digitalOutputStatusChangedEvent(const int* values, int size) {
  for (int i = 0; i < size && i < 9; ++i) {
    // Only a positive status counts as on; 0 and negative values give false.
    writeInput(indexed("doutstatus", i).c_str(), Variant(values[i] > 0));
  }
}

void MyRelayArray::relayStatusChangedEvent(const int* values, int size) {
  for (int i = 0; i < size && i < 9; ++i) {
    writeInput(indexed("relaystatus", i).c_str(), Variant(values[i] > 0));
  }
}

void MyDistanceSensorArray::voltagesChangedEvent(const float* values, int size) {
  for (int i = 0; i < size && i < 9; ++i) {
    writeInput(indexed("distance", i).c_str(), Variant(values[i]));
  }
}

void MyBumper::bumperEvent(bool hasContact) { writeInput("bumper", Variant(hasContact)); }

void MyGyroscope::gyroscopeEvent(float angle, float rate) {
  writeInput("gyro_angle", Variant(angle));
  writeInput("gyro_rate", Variant(rate));
}

void MyGyroscopeExt::gyroscopeExtEvent(float angle, float rate) {
  writeInput("gyro_ext_angle", Variant(angle));
  writeInput("gyro_ext_rate", Variant(rate));
}

// The reset is sent in every write for as long as the output stays true.
void MyEncoderInput::write() {
  if (readOutput("encoderinput_resetPosition").toBool()) {
    resetPosition(0);
  }
}

// The third value is not passed on to any input.
void MyEncoderInput::readingsChangedEvent(int velocity, int position, float) {
  writeInput("encoderinput_velocity", Variant(velocity));
  writeInput("encoderinput_position", Variant(position));
}

// Both settings are sent on each call, whether they changed or not.
void MyNorthStar::write() {
  setRoomId(readOutput("nstar_setRoomId").toUInt8());
  setCeilingCal(readOutput("nstar_ceilingCal").toFloat());
}

void MyNorthStar::readingsEvent(const api2::NorthStarReadings& r) {
  writeInput("nstar_sequenceNo", Variant(r.sequenceNumber));
  writeInput("nstar_roomId", Variant(r.roomId));
  writeInput("nstar_numSpotsVisible", Variant(r.numSpotsVisible));
  writeInput("nstar_posX", Variant(r.posX));
  writeInput("nstar_posY", Variant(r.posY));
  writeInput("nstar_posTheta", Variant(r.posTheta));
  writeInput("nstar_magSpot0", Variant(r.magSpot0));
  writeInput("nstar_magSpot1", Variant(r.magSpot1));
}

} // namespace rovalo
