/*
 * Converts numbers and truth values between the C form used in code and the form of the chosen
 * language. The conversions take the decimal point from locale(), the application's default
 * locale, so they follow the language without holding any state of their own. An event filter on
 * the application complements them by turning a typed point into a comma in number fields. Output
 * is built in C form first and then has its point exchanged by shown(); fromShown() goes the other
 * way.
 */
#include "tyk/qt/translation/NumberFormat.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDoubleValidator>
#include <QKeyEvent>
#include <QLineEdit>

namespace tyk {
namespace qt {
namespace translation {

namespace {

// A "." typed into a number field becomes the chosen language's decimal comma.
class PointKeyFilter : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) {
      return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->text() != QLatin1String(".")) {
      return false;
    }
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const QChar comma = edit ? decimalPointOf(edit) : QChar(QLatin1Char('.'));
    if (comma == QLatin1Char('.')) {
      return false;
    }
    // The replacement passes through this same filter again, but its text is no longer ".", so it
    // is let through. Returning true afterwards swallows the original key; otherwise both
    // characters would arrive.
    QKeyEvent replaced(QEvent::KeyPress, Qt::Key_Comma, key->modifiers(), QString(comma), key->isAutoRepeat(),
                       ushort(key->count()));
    QCoreApplication::sendEvent(edit, &replaced);
    return true;
  }

private:
  // The decimal point a number field reads: its validator's, or its spin box's; a point for any
  // other line edit.
  static QChar decimalPointOf(QLineEdit* edit) {
    // A validator decides before the spin box does, since its locale is what judges the input.
    // Integer spin boxes fail the class check below and keep the point.
    if (const auto* validator = qobject_cast<const QDoubleValidator*>(edit->validator())) {
      return validator->locale().decimalPoint();
    }
    auto* spin = qobject_cast<QAbstractSpinBox*>(edit->parentWidget());
    return spin && spin->inherits("QDoubleSpinBox") ? spin->locale().decimalPoint() : QChar(QLatin1Char('.'));
  }
};

} // namespace

QLocale NumberFormat::localeOf(const QString& languageShortName) {
  QLocale locale =
      languageShortName == QLatin1String("de") ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c();
  locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  return locale;
}

QLocale NumberFormat::locale() {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  return locale;
}

QString NumberFormat::toText(double value, char format, int precision) {
  return shown(QString::number(value, format, precision));
}

QString NumberFormat::pair(double x, double y) {
  const bool comma = locale().decimalPoint() != QLatin1Char('.');
  // With a decimal comma, "(1,5,2)" could not be told apart, so the separator becomes "; ".
  return QStringLiteral("(%1%2%3)").arg(toText(x), comma ? QStringLiteral("; ") : QStringLiteral(","), toText(y));
}

double NumberFormat::toDouble(const QString& text, bool* ok) {
  bool good = false;
  const QString trimmed = text.trimmed();
  // Up to three readings are tried. In German "2,5" succeeds at once, while "2.5" fails, its point
  // being a rejected group separator, and is then read in C form. In English "2,5" fails twice and
  // is read as "2.5" by the comma rule, so "1,234" means 1.234. "1,234.5" has both signs and is
  // refused in either language.
  double value = locale().toDouble(trimmed, &good);
  QLocale c = QLocale::c();
  c.setNumberOptions(QLocale::RejectGroupSeparator);
  if (!good) {
    value = c.toDouble(trimmed, &good);
  }
  if (!good && trimmed.count(QLatin1Char(',')) == 1 && !trimmed.contains(QLatin1Char('.'))) {
    // One comma and no point: a decimal comma, also where the chosen language writes a point.
    value = c.toDouble(QString(trimmed).replace(QLatin1Char(','), QLatin1Char('.')), &good);
  }
  // Failed input gives exactly 0.0, so only ok tells it from a typed zero.
  if (!good) {
    value = 0.0;
  }
  if (ok) {
    *ok = good;
  }
  return value;
}

QString NumberFormat::shown(const QString& codeText) {
  const QChar point = locale().decimalPoint();
  if (point == QLatin1Char('.')) {
    return codeText;
  }
  QString text = codeText;
  // Only a point between digits is a decimal point ("1.5", "-.5" aside: C forms always have a
  // digit before the point).
  for (int i = 1; i + 1 < text.size(); ++i) {
    // The loop bounds guarantee a neighbour on both sides, so a point at either end of the text
    // stays. "1.5 a.b" becomes "1,5 a.b".
    if (text.at(i) == QLatin1Char('.') && text.at(i - 1).isDigit() &&
        (text.at(i + 1).isDigit() || text.at(i + 1) == QLatin1Char('e'))) {
      text[i] = point;
    }
  }
  return text;
}

QString NumberFormat::fromShown(const QString& shownText) {
  const QChar point = locale().decimalPoint();
  if (point == QLatin1Char('.')) {
    return shownText;
  }
  QString text = shownText;
  // Unlike shown(), this replaces every comma whatever surrounds it, so the text must not use
  // commas as separators: "1,2" becomes the single number "1.2".
  text.replace(point, QLatin1Char('.'));
  return text;
}

QString NumberFormat::truthText(bool value) { return value ? tr("true") : tr("false"); }

QString NumberFormat::truthFromShown(const QString& shownText) {
  const QString word = shownText.trimmed();
  // Both the C word and the translated one are accepted, so with German chosen " Wahr " and "TRUE"
  // both give "true". Unrecognised text goes back with its blanks.
  for (const bool value : {true, false}) {
    const QString code = value ? QStringLiteral("true") : QStringLiteral("false");
    if (word.compare(code, Qt::CaseInsensitive) == 0 || word.compare(truthText(value), Qt::CaseInsensitive) == 0) {
      return code;
    }
  }
  return shownText;
}

void NumberFormat::installPointKeyFilter() {
  static PointKeyFilter* filter = nullptr;
  // Without an application object nothing is installed and a later call can still do it. The
  // application owns the filter.
  if (!filter && qApp) {
    filter = new PointKeyFilter(qApp);
    qApp->installEventFilter(filter);
  }
}

} // namespace translation
} // namespace qt
} // namespace tyk
