#include "canvo/project/RenameSDFValidator.h"

#include <QRegularExpression>

namespace canvo {
namespace project {

RenameSDFValidator::RenameSDFValidator(QObject* parent) : QValidator(parent) {}

QValidator::State RenameSDFValidator::validate(QString& input, int&) const {
  if (_invalidNames.contains(input, Qt::CaseSensitive) || input == QLatin1String("nop") ||
      input.startsWith(QLatin1Char('-')) || input.startsWith(QLatin1Char(' ')) ||
      input.endsWith(QLatin1Char(' '))) {
    return Intermediate;
  }
  // The '|' inside the class is a character of its own: names may contain it.
  static const QRegularExpression allowed(QStringLiteral("\\A[a-z|A-Z|0-9| |#|_|-]+\\z"));
  return allowed.match(input).hasMatch() ? Acceptable : Intermediate;
}

} // namespace project
} // namespace canvo
