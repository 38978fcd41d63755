/*
 * Converts between a spin box's integer and its hexadecimal text. QSpinBox calls validate and
 * valueFromText on typed text, and both rely on interpretText, so they agree on what is
 * acceptable. textFromValue covers the other direction.
 */
#include "tyk/qt/gui/widgets/HexSpinBox.h"

#include <QLineEdit>
#include <QRegExp>
#include <QRegExpValidator>

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

HexSpinBox::HexSpinBox(QWidget* parent)
    : QSpinBox(parent),
      _validator(new QRegExpValidator(
          QRegExp(QStringLiteral("[0-9A-Fa-f]{1,8}"), Qt::CaseSensitive, QRegExp::RegExp), this)) {
  setRange(0, 255);
  QFont hexFont = font();
  hexFont.setFamily(QStringLiteral("Courier"));
  setFont(hexFont);
}

QValidator::State HexSpinBox::validate(QString& text, int& pos) const {
  QValidator::State state = QValidator::Acceptable;
  interpretText(text, pos, state);
  return state;
}

int HexSpinBox::valueFromText(const QString& text) const {
  QString copy = text;
  int pos = lineEdit()->cursorPosition();
  QValidator::State state = QValidator::Acceptable;
  return interpretText(copy, pos, state);
}

QString HexSpinBox::textFromValue(int value) const {
  // The width is a minimum: at width 2, 10 becomes "0a" while 300 becomes "12c".
  const QString text = QStringLiteral("%1").arg(value, _textWidth, 16, QLatin1Char('0'));
  return _upperCase ? text.toUpper() : text.toLower();
}

int HexSpinBox::interpretText(QString& text, int& pos, QValidator::State& state) const {
  // Starting from the current value means incomplete or invalid text, such as an empty one, leaves
  // the number unchanged. With prefix "0x", "0x1F" is cut to "1F" and gives 31.
  int result = value();
  QString rest = text;
  if (!prefix().isEmpty() && rest.startsWith(prefix())) {
    rest.remove(0, prefix().size());
  }
  if (!suffix().isEmpty() && rest.endsWith(suffix())) {
    rest.chop(suffix().size());
  }
  state = _validator->validate(rest, pos);
  if (state == QValidator::Acceptable) {
    // Above 7fffffff the text does not fit an int and reads as 0.
    result = rest.toInt(nullptr, 16);
  }
  return result;
}

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk
