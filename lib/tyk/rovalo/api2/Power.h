#ifndef TYK_ROVALO_API2_POWER_H
#define TYK_ROVALO_API2_POWER_H

#include <string>

#include "tyk/rovalo/api2/Channel.h"

namespace tyk {
namespace rovalo {
namespace api2 {

/// Battery and system power. Event values: battery voltage, system current, external power,
/// number of chargers, battery low, battery-low shutdown counter; text: battery type. Both event
/// methods are called for each reading.
class PowerManagement : public Channel {
public:
  PowerManagement() : Channel("PowerManagement", false) {}

protected:
  virtual void readingsEvent(float /*batteryVoltage*/, float /*systemCurrent*/, bool /*extPower*/,
                             int /*numChargers*/, const char* /*batteryType*/, bool /*batteryLow*/,
                             int /*batteryLowShutdownCounter*/) {}
  virtual void readingsEvent(float /*systemCurrent*/, float /*batteryVoltage*/) {}
  void handle(const Event& event) override;
};

class PowerOutput : public Channel {
public:
  PowerOutput() : Channel("PowerOutput", false) {}
  void setValue(float value) { send("setValue", {value}); }

protected:
  virtual void readingsEvent(float /*current*/) {}
  void handle(const Event& event) override;
};

class PowerButton : public Channel {
public:
  PowerButton() : Channel("PowerButton", false) {}

protected:
  virtual void pressedChanged(bool /*pressed*/) {}
  void handle(const Event& event) override;
};

class Shutdown : public Channel {
public:
  Shutdown() : Channel("Shutdown", false) {}
  void shutdown() { send("shutdown"); }

protected:
  void handle(const Event&) override {}
};

/// A battery charger. Info event values: time, battery voltage, charging current, battery 1 and 2
/// temperatures, state number; text: state. Error: time; text: message. Version: major, minor, patch.
class Charger : public Channel {
public:
  Charger() : Channel("Charger", true) {}
  static int numChargers() { return 3; }
  void setChargerNumber(int number) { setChannelNumber(number); }
  void clearError() { send("clearError"); }

protected:
  virtual void chargerInfoChanged(unsigned int /*time*/, float /*batteryVoltage*/, float /*chargingCurrent*/,
                                  float /*bat1temp*/, float /*bat2temp*/, int /*state_number*/,
                                  const char* /*state*/) {}
  virtual void chargerErrorChanged(unsigned int /*time*/, const char* /*message*/) {}
  virtual void chargerVersionChanged(int /*major*/, int /*minor*/, int /*patch*/) {}
  void handle(const Event& event) override;
};

/// The Tarnel charger reports JSON texts, passed on byte for byte.
class TarnelCharger : public Channel {
public:
  TarnelCharger() : Channel("TarnelCharger", false) {}

protected:
  virtual void tarnel_charger_infoEvent(const char* /*data*/, const int /*dataSize*/) {}
  void handle(const Event& event) override;
};

} // namespace api2
} // namespace rovalo
} // namespace tyk

#endif
