/*
 * Turns the JSON body of one numbered device input into an integer output. The constructor fixes
 * the input's name, and each step parses the body only if its bytes differ from the remembered
 * ones.
 */
#include "CobottaDin.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include "kavrik/units/VariantBytes.h"
#include "plugin/simulation/DeviceCallback.h"

namespace kavrik {
namespace units {
namespace cobotta {

CobottaDin::CobottaDin(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE),
      _input("cobotta_din" + std::to_string(readStateVariable("address").toInt())) {}

void CobottaDin::step() {
  plugin::simulation::DeviceCallback* const device = getDeviceCallback();
  if (!device) {
    return;
  }
  const QByteArray body = variantBytes(device->readInput(_input.c_str()));
  // The remembered body starts empty, so an empty first body writes nothing.
  if (body == _last) {
    return;
  }
  _last = body;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError) {
    write(_value, Variant(0));
    return;
  }
  // JSON without an object at its top gives an empty object here, hence 0.
  const QJsonValue value = document.object().value(QStringLiteral("value"));
  write(_value, Variant(value.isDouble() ? value.toInt() : 0));
}

} // namespace cobotta
} // namespace units
} // namespace kavrik
