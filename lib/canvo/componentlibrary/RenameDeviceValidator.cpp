/*
 * Grades a device name as it is typed, first against the taken names, then against a pattern of
 * permitted characters.
 */
#include "canvo/componentlibrary/RenameDeviceValidator.h"

#include <QRegularExpression>

namespace canvo {
namespace componentlibrary {

RenameDeviceValidator::RenameDeviceValidator(QObject* parent) : QValidator(parent) {}

QValidator::State RenameDeviceValidator::validate(QString& text, int&) const {
  // Case counts: with "Pump" taken, "pump" goes on to the pattern.
  if (_invalidNames.contains(text, Qt::CaseSensitive)) {
    return Intermediate;
  }
  static const QRegularExpression allowed(QStringLiteral("^[a-z|A-Z|0-9| |#|_|-]+$"));
  return allowed.match(text).hasMatch() ? Acceptable : Intermediate;
}

} // namespace componentlibrary
} // namespace canvo
