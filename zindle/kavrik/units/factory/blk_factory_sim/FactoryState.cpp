/*
 * Turns the device's JSON status report into three boolean outputs for one robot, once per cycle.
 * step() fetches the bytes and passes them to stateOf(), which does the parsing without touching
 * the block, and then compares the returned word with the three known states. Nothing is
 * remembered between cycles.
 */
#include "FactoryState.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include "kavrik/units/VariantBytes.h"
#include "plugin/simulation/DeviceCallback.h"

namespace kavrik {
namespace units {
namespace factory {

FactoryState::FactoryState(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE) {}

QString FactoryState::stateOf(const QByteArray& body, int robot) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError) {
    return QString();
  }
  // A missing key or a value of another kind gives an empty array, so the loop is skipped and the
  // result is empty.
  for (const QJsonValue& element : document.object().value(QStringLiteral("robotstates")).toArray()) {
    const QJsonObject entry = element.toObject();
    // Only a JSON string of decimal digits names a robot; anything else reads as 0.
    const QJsonValue id = entry.value(QStringLiteral("robot"));
    bool ok = false;
    const int number = id.isString() ? id.toString().toInt(&ok, 10) : 0;
    // The first match ends the search even if its state is unknown or missing; later entries for
    // that robot are not consulted.
    if ((ok ? number : 0) == robot) {
      return entry.value(QStringLiteral("state")).toString().toLower();
    }
  }
  return QString();
}

void FactoryState::step() {
  plugin::simulation::DeviceCallback* const device = getDeviceCallback();
  if (!device) {
    return;
  }
  const QByteArray body = variantBytes(device->readInput("robotstate"));
  const QString state = stateOf(body, read(_robot).toInt32());
  write(_idle, Variant(state == QLatin1String("idle")));
  write(_busy, Variant(state == QLatin1String("busy")));
  write(_error, Variant(state == QLatin1String("error")));
}

} // namespace factory
} // namespace units
} // namespace kavrik
