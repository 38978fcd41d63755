/*
 * Declares the parts for the robot's sensors and for the reported state of its digital outputs and
 * relays. Each one receives events from an api2 base and passes them through Part to device
 * inputs; the encoder and North Star parts also have a write that the device calls after a step.
 * The two input arrays share IndexedInputs for naming their values.
 */
#ifndef KAVRIK_DEVICES_ROVALO_SENSORPARTS_H
#define KAVRIK_DEVICES_ROVALO_SENSORPARTS_H

#include "Part.h"
#include "tyk/rovalo/api2/InputOutput.h"
#include "tyk/rovalo/api2/Sensors.h"

namespace rovalo {

namespace api2 = tyk::rovalo::api2;

/// Writes "<prefix>0", "<prefix>1", … for the delivered values, at most `limit`; values past the
/// digit '9' have no name and are skipped with one warning per part.
class IndexedInputs {
protected:
  // Defined in SensorParts.cpp, where its callers are. Kind is the type the value is converted to
  // before it is stored in the variant.
  template <class Kind, class Value>
  void writeIndexed(Part& part, const char* prefix, const Value* values, int size, int limit);
  // IndexedInputs does not derive from Part, so the deriving class supplies the actual write to
  // the input.
  virtual void writeOne(const std::string& name, const tyk::core::variant::Variant& value) = 0;
  virtual ~IndexedInputs() = default;

private:
  // Held per object, so the analog and the digital inputs each give their own warning.
  bool _warned = false;
};

// IndexedInputs is a private base: it helps with the implementation and is no interface for users
// of the part.
class MyAnalogInput : public api2::AnalogInputArray, public Part, private IndexedInputs {
public:
  explicit MyAnalogInput(plugin::simulation::DeviceDelegate& delegate) : Part(delegate) {}

protected:
  void valuesChangedEvent(const float* values, int size) override;
  void writeOne(const std::string& name, const Variant& value) override { writeInput(name.c_str(), value); }
};

class MyDigitalInput : public api2::DigitalInputArray, public Part, private IndexedInputs {
public:
  explicit MyDigitalInput(plugin::simulation::DeviceDelegate& delegate) : Part(delegate) {}

protected:
  void valuesChangedEvent(const int* values, int size) override;
  void writeOne(const std::string& name, const Variant& value) override { writeInput(name.c_str(), value); }
};

// Receives the states the robot reports back; the device also sends all eight outputs through this
// object when the diagram uses the array.
class MyDigitalOutputArray : public api2::DigitalOutputArray, public Part {
public:
  explicit MyDigitalOutputArray(plugin::simulation::DeviceDelegate& delegate) : Part(delegate) {}

protected:
  void digitalOutputStatusChangedEvent(const int* values, int size) override;
};

// Only reports relay states; switching goes through the device's separate api2::Relay objects.
class MyRelayArray : public api2::RelayArray, public Part {
public:
  explicit MyRelayArray(plugin::simulation::DeviceDelegate& delegate) : Part(delegate) {}

protected:
  void relayStatusChangedEvent(const int* values, int size) override;
};

// The voltages are written to the "distance" inputs unchanged, with no conversion to a length.
class MyDistanceSensorArray : public api2::DistanceSensorArray, public Part {
public:
  explicit MyDistanceSensorArray(plugin::simulation::DeviceDelegate& delegate) : Part(delegate) {}

protected:
  void voltagesChangedEvent(const float* values, int size) override;
};

class MyBumper : public api2::Bumper, public Part {
public:
  explicit MyBumper(plugin::simulation::DeviceDelegate& delegate) : Part(delegate) {}

protected:
  void bumperEvent(bool hasContact) override;
};

class MyGyroscope : public api2::Gyroscope, public Part {
public:
  explicit MyGyroscope(plugin::simulation::DeviceDelegate& delegate) : Part(delegate) {}

protected:
  void gyroscopeEvent(float angle, float rate) override;
};

// Kept apart from MyGyroscope by its own input names, so both can report at the same time.
class MyGyroscopeExt : public api2::GyroscopeExt, public Part {
public:
  explicit MyGyroscopeExt(plugin::simulation::DeviceDelegate& delegate) : Part(delegate) {}

protected:
  void gyroscopeExtEvent(float angle, float rate) override;
};

class MyEncoderInput : public api2::EncoderInput, public Part {
public:
  explicit MyEncoderInput(plugin::simulation::DeviceDelegate& delegate) : Part(delegate) {}
  // Sends a position reset while its output is true, and otherwise nothing.
  void write() override;

protected:
  void readingsChangedEvent(int velocity, int position, float rpm) override;
};

class MyNorthStar : public api2::NorthStar, public Part {
public:
  explicit MyNorthStar(plugin::simulation::DeviceDelegate& delegate) : Part(delegate) {}
  // Sends the room id and ceiling calibration from the outputs.
  void write() override;

protected:
  void readingsEvent(const api2::NorthStarReadings& readings) override;
};

} // namespace rovalo

#endif
