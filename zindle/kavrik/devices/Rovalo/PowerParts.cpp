/*
 * Publishes battery, power and charger reports as host variables, and sends the power output's
 * set-point to the robot. Battery and power readings become inputs. The numbered chargers write
 * state variables, whose names come from a table indexed by field and charger number. The Tarnel
 * charger parses a JSON message and publishes its lists and text as inputs.
 */
#include "PowerParts.h"

#include <cmath>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QVector>

#include "tessil/Log.h"

namespace rovalo {

using tyk::core::variant::Variant;

void MyBattery::readingsEvent(float batteryVoltage, float systemCurrent, bool extPower, int numChargers,
                              const char* batteryType, bool batteryLow, int batteryLowShutdownCounter) {
  writeInput("power_voltage", Variant(batteryVoltage));
  writeInput("power_current", Variant(systemCurrent));
  writeInput("ext_power", Variant(extPower));
  writeInput("num_chargers", Variant(numChargers));
  // A std::string must not be built from a null pointer, so a missing type becomes an empty text.
  writeInput("batteryType", Variant(std::string(batteryType ? batteryType : "")));
  writeInput("batteryLow", Variant(batteryLow));
  writeInput("batteryLowShutdownCounter", Variant(batteryLowShutdownCounter));
}

// Writes two of the inputs that MyBattery also writes, so the later event stands. The current
// comes first here, while MyBattery gets the voltage first.
void MyPowerManagement::readingsEvent(float first, float second) {
  writeInput("power_current", Variant(first));
  writeInput("power_voltage", Variant(second));
}

void MyPowerOutput::write() { setValue(readOutput("poweroutput_setValue").toFloat()); }

// Sends zero at once, without reading the output; a later write sends the output's value again.
void MyPowerOutput::stop() { setValue(0.0f); }

void MyPowerOutput::readingsEvent(float current) { writeInput("poweroutput_current", Variant(current)); }

void MyPowerButton::pressedChanged(bool pressed) {
  // Only the press is signalled; the release passes silently.
  if (pressed) {
    emit powerButtonPressed();
  }
}

namespace {

// Rows follow the order of Field and columns are charger numbers 0 to 2, so a new field needs a
// row here and an entry at the same place in the enum.
const char* const kChargerNames[9][3] = {
    {"charger0_time", "charger1_time", "charger2_time"},
    {"charger0_batteryVoltage", "charger1_batteryVoltage", "charger2_batteryVoltage"},
    {"charger0_chargingCurrent", "charger1_chargingCurrent", "charger2_chargingCurrent"},
    {"charger0_bat1temp", "charger1_bat1temp", "charger2_bat1temp"},
    {"charger0_bat2temp", "charger1_bat2temp", "charger2_bat2temp"},
    {"charger0_state_number", "charger1_state_number", "charger2_state_number"},
    {"charger0_state", "charger1_state", "charger2_state"},
    {"charger0_error", "charger1_error", "charger2_error"},
    {"charger0_version", "charger1_version", "charger2_version"}};

enum Field { Time, BatteryVoltage, ChargingCurrent, Bat1Temp, Bat2Temp, StateNumber, State, Error, Version };

} // namespace

MyCharger::MyCharger(plugin::simulation::DeviceDelegate& delegate, int number) : Part(delegate) {
  setChargerNumber(number);
}

// Finds a variable name by field and this part's channel number: Error is 7, so on charger 1 it
// gives "charger1_error". A number outside 0 to 2 gives null, which callers must check. The field
// itself is not checked and must be a Field value.
const char* MyCharger::name(int field) {
  const int number = channelNumber();
  if (number >= 0 && number < 3) {
    return kChargerNames[field][number];
  }
  // The flag belongs to this object, so repeated events of an unknown charger log one warning.
  if (!_warned) {
    _warned = true;
    tessil::Log::singleton() << tessil::Log::Warning
                             << TYK_MESSAGE(
                                    "rovalo::PowerParts",
                                    "The robot reports charger %1, which has no variables; its values are "
                                    "ignored.")
                                    .arg(number)
                             << '\n';
  }
  return nullptr;
}

void MyCharger::chargerInfoChanged(unsigned int time, float batteryVoltage, float chargingCurrent,
                                   float bat1temp, float bat2temp, int state_number, const char* state) {
  // Whether a name exists depends only on the charger number, so this one test covers the other
  // fields below.
  if (!name(Time)) {
    return;
  }
  writeStateVariable(name(Time), Variant(time));
  writeStateVariable(name(BatteryVoltage), Variant(batteryVoltage));
  writeStateVariable(name(ChargingCurrent), Variant(chargingCurrent));
  writeStateVariable(name(Bat1Temp), Variant(bat1temp));
  writeStateVariable(name(Bat2Temp), Variant(bat2temp));
  writeStateVariable(name(StateNumber), Variant(state_number));
  writeStateVariable(name(State), Variant(std::string(state ? state : "")));
}

void MyCharger::chargerErrorChanged(unsigned int time, const char* message) {
  if (!name(Time)) {
    return;
  }
  // Shares the time variable with chargerInfoChanged, so it holds the time of whichever event came
  // last.
  writeStateVariable(name(Time), Variant(time));
  writeStateVariable(name(Error), Variant(std::string(message ? message : "")));
}

void MyCharger::chargerVersionChanged(int major, int minor, int patch) {
  if (!name(Version)) {
    return;
  }
  writeStateVariable(name(Version),
                     Variant(QString("%1.%2.%3").arg(major).arg(minor).arg(patch).toStdString()));
}

namespace {

// Gives one flag per array element, so positions are kept; a value that is missing or not an array
// gives an empty list.
QVector<bool> flags(const QJsonValue& value) {
  QVector<bool> out;
  for (const QJsonValue& element : value.toArray()) {
    // A number that is not integral reads as 0.
    const double d = element.toDouble();
    // True only for a whole number from 1 to the largest int: 1 and 2 give true, while 0, -1, 1.5
    // and a JSON true give false.
    out.push_back(element.isDouble() && d >= 1.0 && d <= 2147483647.0 && std::trunc(d) == d);
  }
  return out;
}

QVector<float> numbers(const QJsonValue& value) {
  QVector<float> out;
  for (const QJsonValue& element : value.toArray()) {
    // An element that is not a number becomes 0, which keeps the later ones at their positions.
    out.push_back(float(element.toDouble()));
  }
  return out;
}

} // namespace

void MyTarnelCharger::handleMessage(const char* data, int size) {
  QJsonParseError error;
  // fromRawData does not copy the bytes, so they must stay valid until the parse in this statement
  // has ended.
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray::fromRawData(data ? data : "", data && size > 0 ? size : 0), &error);
  // A malformed message leaves the inputs at their previous values.
  if (error.error != QJsonParseError::NoError) {
    return;
  }
  const QJsonObject top = document.object();
  (void)top.value("TYPE").toString();
  const QJsonObject payload = top.value("payload").toObject();
  (void)payload.value("time").toArray();
  // In a message that parses, a missing field still overwrites its input, with an empty list or,
  // for the charger message, an empty text.
  writeInput("tarnel_accu_loading", Variant(flags(payload.value("accuLoading"))));
  writeInput("tarnel_accu_connected", Variant(flags(payload.value("accuConnected"))));
  writeInput("tarnel_external_power_connected", Variant(flags(payload.value("externalPower"))));
  writeInput("tarnel_charger_connected", Variant(flags(payload.value("chargerConnected"))));
  writeInput("tarnel_voltages", Variant(numbers(payload.value("voltages"))));
  writeInput("tarnel_capacities", Variant(numbers(payload.value("capacities"))));
  writeInput("tarnel_charger_message", Variant(payload.value("message").toString()));
}

} // namespace rovalo
