/*
 * Converts between stored floats, cell text and editor values. Reading turns bad input into 0
 * instead of reporting it. `cell` rounds for display, while `exact` is for text that will be read
 * back and stored.
 */
#include "PositionText.h"

#include <cmath>

namespace rovalogui {
namespace positiontext {

QStringList parts(const QString& text) { return text.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

float number(const QString& part) {
  bool ok = false;
  const float value = part.toFloat(&ok);
  return ok && std::isfinite(value) ? value : 0.0f;
}

float speed(const QString& part) {
  QString bare = part;
  bare.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
  return number(bare);
}

QString exact(float value) {
  if (!std::isfinite(value)) {
    return QStringLiteral("0");
  }
  // Nine significant digits are enough to tell any two floats apart, so reading the text gives the
  // same float.
  return QString::number(static_cast<double>(value), 'g', 9);
}

QString cell(float position, float speed) {
  return QStringLiteral("%1 [%2]")
      .arg(static_cast<double>(position), 0, 'f', 0)
      .arg(static_cast<double>(speed), 0, 'f', 0);
}

QString decimal(double value) {
  // 12.0 becomes "12" and 12.5 stays "12.5".
  QString text = QString::number(std::round(value * 10.0) / 10.0, 'f', 1);
  if (text.endsWith(QLatin1String(".0"))) {
    text.chop(2);
  }
  return text;
}

double editorValue(float value, double maximum) {
  if (!std::isfinite(value) || value <= 0.0f) {
    return 0.0;
  }
  // Rounding comes before the limit: with a maximum of 300, 12.25 gives 12.3 and 312 gives 300.
  const double rounded = std::round(static_cast<double>(value) * 10.0) / 10.0;
  return rounded > maximum ? maximum : rounded;
}

} // namespace positiontext
} // namespace rovalogui
