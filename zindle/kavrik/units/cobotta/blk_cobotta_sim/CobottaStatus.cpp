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
  _last = body;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError) {
    for (const char* name : {"connected", "busy", "emergency", "error", "referenced"}) {
      writeOutput(name, Variant(false));
    }
    writeOutput("speed", Variant(0));
    return;
  }
  const QJsonObject object = document.object();
  writeOutput("connected", Variant(integer(object, "connectedStatus") > 0));
  writeOutput("busy", Variant(integer(object, "busyStatus") > 0));
  writeOutput("emergency", Variant(integer(object, "emergencyStop") > 0));
  writeOutput("error", Variant(integer(object, "errorStatus") > 0));
  writeOutput("referenced", Variant(integer(object, "referencedStatus") > 0));
  writeOutput("speed", Variant(integer(object, "speed")));
}

} // namespace cobotta
} // namespace units
} // namespace kavrik
