/*
 * Declares the parts that carry power, button and charger events of the robot into the device's
 * inputs, and the power output that also sends. Each class joins an api2 receiver, whose virtual
 * event methods it overrides, with Part, which is built on the device's delegate. Nothing arrives
 * until the owner has given the part a com id.
 */
#ifndef KAVRIK_DEVICES_ROVALO_POWERPARTS_H
#define KAVRIK_DEVICES_ROVALO_POWERPARTS_H

#include <QObject>

#include "Part.h"
#include "tyk/rovalo/api2/Power.h"

namespace rovalo {

namespace api2 = tyk::rovalo::api2;

// Takes the detailed overload of readingsEvent. The using declaration keeps the base's other
// overloads visible, which the override would otherwise hide.
class MyBattery : public api2::PowerManagement, public Part {
public:
  explicit MyBattery(plugin::simulation::DeviceDelegate& delegate) : Part(delegate) {}

protected:
  using api2::PowerManagement::readingsEvent;
  void readingsEvent(float batteryVoltage, float systemCurrent, bool extPower, int numChargers,
                     const char* batteryType, bool batteryLow, int batteryLowShutdownCounter) override;
};

// Shares its api2 base with MyBattery but overrides the two-value overload, so the two classes
// split one kind of receiver between them.
class MyPowerManagement : public api2::PowerManagement, public Part {
public:
  explicit MyPowerManagement(plugin::simulation::DeviceDelegate& delegate) : Part(delegate) {}

protected:
  using api2::PowerManagement::readingsEvent;
  void readingsEvent(float first, float second) override;
};

class MyPowerOutput : public api2::PowerOutput, public Part {
public:
  explicit MyPowerOutput(plugin::simulation::DeviceDelegate& delegate) : Part(delegate) {}
  void write() override;
  // Called when a run stops, when the link is closing and when a connected device is destroyed.
  void stop() override;

protected:
  void readingsEvent(float current) override;
};

// QObject has to stay the first base, as moc requires for a class with signals.
class MyPowerButton : public QObject, public api2::PowerButton, public Part {
  Q_OBJECT
public:
  explicit MyPowerButton(plugin::simulation::DeviceDelegate& delegate) : Part(delegate) {}

signals:
  // The device connects this queued to a slot that closes the link, so the closing happens after
  // the emitting call has returned.
  void powerButtonPressed();

protected:
  void pressedChanged(bool pressed) override;
};

/// One charger; charger numbers above 2 have no variables and are ignored with one warning.
class MyCharger : public api2::Charger, public Part {
public:
  // The device passes numbers counted from 0 up to numChargers() - 1.
  MyCharger(plugin::simulation::DeviceDelegate& delegate, int number);

protected:
  void chargerInfoChanged(unsigned int time, float batteryVoltage, float chargingCurrent, float bat1temp,
                          float bat2temp, int state_number, const char* state) override;
  void chargerErrorChanged(unsigned int time, const char* message) override;
  void chargerVersionChanged(int major, int minor, int patch) override;

private:
  /// The variable name of field `field` for this charger; null when the charger has none.
  const char* name(int field);
  bool _warned = false;
};

class MyTarnelCharger : public api2::TarnelCharger, public Part {
public:
  explicit MyTarnelCharger(plugin::simulation::DeviceDelegate& delegate) : Part(delegate) {}
  /// The JSON message of the charger into the "tarnel_" inputs; invalid JSON writes nothing.
  void handleMessage(const char* data, int size);

protected:
  void tarnel_charger_infoEvent(const char* data, const int size) override { handleMessage(data, size); }
};

} // namespace rovalo

#endif
