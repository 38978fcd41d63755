/*
 * Splits the JSON status body of the device into five flags and a speed. Each step fetches the
 * body, compares it with the remembered one and, if it differs, writes all six outputs. A start
 * forgets the remembered body, so the next step evaluates even an unchanged one.
 */
#include "CobottaStatus.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include "kavrik/units/VariantBytes.h"
#include "plugin/simulation/DeviceCallback.h"

namespace kavrik {
namespace units {
namespace cobotta {

namespace {

/// A member as an integer: a missing or non-number member counts as 0.
int integer(const QJsonObject& object, const char* name) {
  // A number with a fraction also gives 0, since toInt falls back to its default for it: 1.5 does
  // not become 1.
  const QJsonValue value = object.value(QLatin1String(name));
  return value.isDouble() ? value.toInt() : 0;
}

} // namespace

CobottaStatus::CobottaStatus(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE) {}

void CobottaStatus::start() { _last.clear(); }

void CobottaStatus::step() {
  plugin::simulation::DeviceCallback* const device = getDeviceCallback();
  if (!device) {
    return;
  }
  const QByteArray body = variantBytes(device->readInput("cobotta_status"));
  if (body == _last) {
    return;
  }
  // Remembered before parsing, so a broken body that stays the same is not parsed and written
  // again in each step.
  _last = body;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError) {
    for (Output* flag : {&_connected, &_busy, &_emergency, &_error, &_referenced}) {
      write(*flag, Variant(false));
    }
    write(_speed, Variant(0));
    return;
  }
  const QJsonObject object = document.object();
  write(_connected, Variant(integer(object, "connectedStatus") > 0));
  write(_busy, Variant(integer(object, "busyStatus") > 0));
  write(_emergency, Variant(integer(object, "emergencyStop") > 0));
  write(_error, Variant(integer(object, "errorStatus") > 0));
  write(_referenced, Variant(integer(object, "referencedStatus") > 0));
  write(_speed, Variant(integer(object, "speed")));
}

} // namespace cobotta
} // namespace units
} // namespace kavrik
