/*
 * Makes a double spin box read and write numbers such as 1.5e-07 with the decimal point and group
 * separator of its locale. takeLocale finds the two characters and textFromValue writes values
 * with them, while validate and valueFromText share validateAndInterpret, which strips prefix and
 * suffix, parses the rest and rates it against the bounds. When the number is out of bounds,
 * isIntermediateValue decides whether more digits could still bring it inside. The last result is
 * cached, so any new state the check depends on must either be compared with the cache or reset
 * it.
 */
#include "tyk/qt/gui/widgets/ScienceSpinBox.h"

#include <QDoubleValidator>
#include <QLineEdit>
#include <QLocale>

#include <cstdint>
#include <limits>

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

namespace {

const double kLargest = std::numeric_limits<double>::max();

// Splits a bound written in 'f' format at its '.' into the integer parts before and after it;
// a part that does not fit 64 bits counts as 0.
void splitBound(double bound, int decimals, qint64& left, qint64& right) {
  // QString::number writes '.' whatever the locale, so the search below must not use the box's own
  // decimal point. A bound of 20 gives left 20 and right 0.
  const QString text = QString::number(bound, 'f', decimals);
  const int point = text.indexOf(QLatin1Char('.'));
  bool ok = false;
  left = (point < 0 ? text : text.left(point)).toLongLong(&ok);
  if (!ok) {
    left = 0;
  }
  right = point < 0 ? 0 : text.mid(point + 1).toLongLong(&ok);
  if (!ok) {
    right = 0;
  }
}

// 10 to the power of n, held at the largest 64-bit number where it would overflow.
qint64 powerOfTen(int n) {
  // The test comes before the multiplication, as signed overflow is undefined. 10^18 is the last
  // exact power: n = 19 finds 10^18 above max / 10 and returns 9223372036854775807.
  qint64 result = 1;
  for (int i = 0; i < n; ++i) {
    if (result > std::numeric_limits<qint64>::max() / 10) {
      return std::numeric_limits<qint64>::max();
    }
    result *= 10;
  }
  return result;
}

// Subtracts in unsigned arithmetic because the lowest qint64 has no positive counterpart: -5 gives
// 5, and -2^63 gives 2^63 without overflow.
quint64 magnitude(qint64 n) { return n < 0 ? quint64(0) - quint64(n) : quint64(n); }

} // namespace

ScienceSpinBox::ScienceSpinBox(QWidget* parent)
    : QDoubleSpinBox(parent), _decimals(12), _validator(nullptr), _forceNonScientific(false) {
  initLocalValues(parent);
  // The qualified call reaches the base precision; the class's own setDecimals would only change
  // the digits shown.
  QDoubleSpinBox::setDecimals(1000);
  setRange(-kLargest, kLargest);
  // The box is the validator's parent and deletes it. Scientific notation lets the line edit take
  // an exponent while the user types.
  _validator = new QDoubleValidator(this);
  _validator->setDecimals(1000);
  _validator->setNotation(QDoubleValidator::ScientificNotation);
  lineEdit()->setValidator(_validator);
}

void ScienceSpinBox::initLocalValues(QWidget* parent) { takeLocale(parent ? parent->locale() : QLocale()); }

// The cache does not record the locale, so it is dropped here; otherwise a text rated under the
// old separators could be answered from it. All this happens before the base class handles the
// event, so whatever it formats or checks then uses the new characters.
bool ScienceSpinBox::event(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) {
    takeLocale(locale());
    if (_validator) {
      _validator->setLocale(locale());
    }
    _cache = Cache();
  }
  return QDoubleSpinBox::event(event);
}

// The probe shows both separators by position: "4567.1" has 6 characters with the point at index
// 4, "4,567.1" has 7 with the group separator at 1 and the point at 5. A null group separator
// means that the locale does not group such a number, and the other methods test for it.
void ScienceSpinBox::takeLocale(const QLocale& locale) {
  const QString probe = locale.toString(4567.1, 'g', 6);
  if (probe.size() == 6) {
    _decimalPoint = probe.at(4);
    _groupSeparator = QChar();
  } else if (probe.size() == 7) {
    _groupSeparator = probe.at(1);
    _decimalPoint = probe.at(5);
  } else {
    // A probe of another shape (several characters per separator, other digits) cannot be cut
    // apart by position; the locale names its separators itself.
    _decimalPoint = locale.decimalPoint();
    _groupSeparator = locale.groupSeparator();
  }
}

// Keeps a decimal point in the text, so a whole number still looks like a double. With '.' and ','
// as separators, 1500 goes from "1,500" to "1500" to "1500.0", and 1e20 from "1e+20" to "1.0e+20",
// the insertion going before the exponent.
QString ScienceSpinBox::textFromValue(double value) const {
  QString text = locale().toString(value, _forceNonScientific ? 'f' : 'g', _decimals);
  if (qAbs(value) >= 1000.0 && !_groupSeparator.isNull()) {
    text.remove(_groupSeparator);
  }
  if (!text.contains(_decimalPoint)) {
    const int exponent = text.indexOf(QLatin1Char('e'));
    if (exponent >= 0) {
      text.insert(exponent, QString(_decimalPoint) + QLatin1Char('0'));
    } else {
      text += _decimalPoint;
      text += QLatin1Char('0');
    }
  }
  return text;
}

// A text that is not acceptable yields a bound rather than a parsed number, so the result means
// something only for text that validate accepts.
double ScienceSpinBox::valueFromText(const QString& text) const {
  QString copy = text;
  int pos = lineEdit()->cursorPosition();
  QValidator::State state = QValidator::Acceptable;
  return validateAndInterpret(copy, pos, state).toDouble();
}

QValidator::State ScienceSpinBox::validate(QString& input, int& pos) const {
  QValidator::State state = QValidator::Acceptable;
  validateAndInterpret(input, pos, state);
  return state;
}

// Turns a text with misplaced separators, such as "1,23", into "123", which can then be parsed.
void ScienceSpinBox::fixup(QString& input) const {
  if (!_groupSeparator.isNull()) {
    input.remove(_groupSeparator);
  }
}

// Only the sign of steps counts: a request for 10 steps moves the value by one single step.
void ScienceSpinBox::stepBy(int steps) {
  if (steps < 0) {
    stepDown();
  } else {
    stepUp();
  }
}

// The base call must stay qualified: a plain stepBy(1) would reach the override above, which calls
// stepUp again without end.
void ScienceSpinBox::stepUp() { QDoubleSpinBox::stepBy(1); }

void ScienceSpinBox::stepDown() { QDoubleSpinBox::stepBy(-1); }

// Uses 'g' format even when scientific notation is switched off, so the precision counts
// significant digits: with 3 of them, 1234.5 becomes 1230.
double ScienceSpinBox::round(double value) const {
  return locale().toDouble(locale().toString(value, 'g', _decimals));
}

QString ScienceSpinBox::stripped(const QString& text, int* pos) const {
  QString rest = text;
  // A text equal to the special value is kept whole, even if it happens to begin like the prefix
  // or end like the suffix.
  if (specialValueText().isEmpty() || text != specialValueText()) {
    const QString pre = prefix();
    const QString post = suffix();
    if (!pre.isEmpty() && rest.startsWith(pre)) {
      rest.remove(0, pre.size());
    }
    if (!post.isEmpty() && rest.endsWith(post)) {
      rest.chop(post.size());
    }
  }
  const int size = rest.size();
  rest = rest.trimmed();
  if (pos) {
    *pos -= size - rest.size();
  }
  return rest;
}

QVariant ScienceSpinBox::validateAndInterpret(QString& input, int& pos, QValidator::State& state) const {
  const double max = maximum();
  const double min = minimum();
  // A reset cache holds an empty text, so empty input must never count as a hit.
  if (!input.isEmpty() && input == _cache.text && min == _cache.minimum && max == _cache.maximum &&
      _decimals == _cache.decimals && prefix() == _cache.prefix && suffix() == _cache.suffix &&
      specialValueText() == _cache.specialValueText) {
    state = _cache.state;
    return QVariant(_cache.value);
  }

  // The caller's input stays unchanged; the work is done on this copy, and only pos is adjusted.
  QString copy = stripped(input, &pos);
  double num = min;
  const bool plus = max >= 0;
  const bool minus = min <= 0;
  const QChar point = _decimalPoint;
  const QChar group = _groupSeparator;
  const QChar plusSign = QLatin1Char('+');
  const QChar minusSign = QLatin1Char('-');

  // Each result below leaves through finish, which keeps state, returned value and cache in step.
  // Unless the text is acceptable, the value falls back to the minimum, or to the maximum when
  // that is not above 0.
  auto finish = [&](QValidator::State result) {
    state = result;
    if (state != QValidator::Acceptable) {
      num = max > 0 ? min : max;
    }
    _cache.text = prefix() + copy + suffix();
    _cache.state = state;
    _cache.value = num;
    _cache.minimum = min;
    _cache.maximum = max;
    _cache.prefix = prefix();
    _cache.suffix = suffix();
    _cache.specialValueText = specialValueText();
    _cache.decimals = _decimals;
    return QVariant(num);
  };

  // A lone point or sign does not parse as a number but may be the start of one, so it is caught
  // before the parse. A sign passes only if the bounds allow numbers of that sign. Handling the
  // empty text here also makes at(0) valid further down.
  switch (copy.size()) {
  case 0:
    return finish(max != min ? QValidator::Intermediate : QValidator::Invalid);
  case 1:
    if (copy.at(0) == point || (plus && copy.at(0) == plusSign) || (minus && copy.at(0) == minusSign)) {
      return finish(QValidator::Intermediate);
    }
    break;
  case 2:
    if (copy.at(1) == point && ((plus && copy.at(0) == plusSign) || (minus && copy.at(0) == minusSign))) {
      return finish(QValidator::Intermediate);
    }
    break;
  default:
    break;
  }

  if (copy.at(0) == group) {
    return finish(QValidator::Invalid);
  }
  if (copy.size() > 1) {
    const int dec = copy.indexOf(point);
    if (dec >= 0) {
      // A point typed right before the existing one is taken as the same point: "1..5" with the
      // cursor at 2 is checked as "1.5".
      if (dec + 1 < copy.size() && copy.at(dec + 1) == point && pos == dec + 1) {
        copy.remove(dec + 1, 1);
      }
      // The difference counts the point as well, hence the + 1.
      if (copy.size() - dec > QDoubleSpinBox::decimals() + 1) {
        return finish(QValidator::Invalid);
      }
      for (int i = dec + 1; i < copy.size(); ++i) {
        if (copy.at(i).isSpace() || copy.at(i) == group) {
          return finish(QValidator::Invalid);
        }
      }
    } else {
      const QChar last = copy.at(copy.size() - 1);
      const QChar secondLast = copy.at(copy.size() - 2);
      if ((last == group || last.isSpace()) && (secondLast == group || secondLast.isSpace())) {
        return finish(QValidator::Invalid);
      }
      if (last.isSpace() && (!group.isSpace() || secondLast.isSpace())) {
        return finish(QValidator::Invalid);
      }
    }
  }

  bool ok = false;
  num = locale().toDouble(copy, &ok);
  bool notAcceptable = false;
  // The locale refuses misplaced separators, so the parse is tried again without them. With wide
  // bounds "1,23" becomes 123 and is rated Intermediate, since the user may still be typing
  // "1,234". Bounds within -999 to 999 leave no room for a group separator. A null separator is
  // not printable and skips this branch.
  if (!ok && group.isPrint()) {
    if (max < 1000 && min > -1000 && copy.contains(group)) {
      return finish(QValidator::Invalid);
    }
    for (int i = 0; i + 1 < copy.size(); ++i) {
      if (copy.at(i) == group && copy.at(i + 1) == group) {
        return finish(QValidator::Invalid);
      }
    }
    const int before = copy.size();
    copy.remove(group);
    pos = qMax(0, pos - (before - copy.size()));
    num = locale().toDouble(copy, &ok);
    if (!ok) {
      return finish(QValidator::Invalid);
    }
    notAcceptable = true;
  }

  if (!ok) {
    return finish(QValidator::Invalid);
  }
  if (min <= num && num <= max) {
    return finish(notAcceptable ? QValidator::Intermediate : QValidator::Acceptable);
  }
  if (max == min) {
    return finish(QValidator::Invalid);
  }
  // More digits move a number further from zero. With bounds 10 to 20, 25 is therefore refused at
  // once, while 1 goes on to isIntermediateValue.
  if ((num >= 0 && num > max) || (num < 0 && num < min)) {
    return finish(QValidator::Invalid);
  }
  return finish(isIntermediateValue(copy) ? QValidator::Intermediate : QValidator::Invalid);
}

bool ScienceSpinBox::isIntermediateValue(const QString& str) const {
  const qint64 dec = powerOfTen(_decimals);
  const int baseDecimals = QDoubleSpinBox::decimals();
  qint64 minLeft = 0;
  qint64 minRight = 0;
  qint64 maxLeft = 0;
  qint64 maxRight = 0;
  splitBound(minimum(), baseDecimals, minLeft, minRight);
  splitBound(maximum(), baseDecimals, maxLeft, maxRight);

  const bool negative = maximum() < 0;
  const int point = str.indexOf(_decimalPoint);
  // An absent part is not the same as a zero one: ".5" has no left part and "5." has no right
  // part, and the checks below treat them separately.
  bool hasLeft = true;
  bool hasRight = true;
  qint64 left = 0;
  qint64 right = 0;
  if (point < 0) {
    left = str.toLongLong();
    hasRight = false;
  } else if (point == 0 || (point == 1 && str.at(0) == QLatin1Char('+'))) {
    if (negative) {
      return false;
    }
    hasLeft = false;
    right = str.mid(point + 1).toLongLong();
  } else if (point == 1 && str.at(0) == QLatin1Char('-')) {
    if (!negative) {
      return false;
    }
    hasLeft = false;
    right = str.mid(point + 1).toLongLong();
  } else {
    left = str.left(point).toLongLong();
    if (point == str.size() - 1) {
      hasRight = false;
    } else {
      right = str.mid(point + 1).toLongLong();
    }
  }

  // The sign is looked up in the text because "-0" parses to a plain 0.
  if (left >= 0 && maxLeft < 0 && !str.startsWith(QLatin1Char('-'))) {
    return false;
  }
  if (left < 0 && minLeft >= 0) {
    return false;
  }

  // The helper stores here the integer part it settled on, which decides below how far the
  // fraction is bound by the limits.
  qint64 match = minLeft;
  if (hasLeft && !isIntermediateValueHelper(left, minLeft, maxLeft, &match)) {
    return false;
  }
  if (!hasRight) {
    return true;
  }
  if (!hasLeft) {
    if (minLeft == maxLeft) {
      return negative ? isIntermediateValueHelper(0, maxRight, minRight)
                      : isIntermediateValueHelper(0, minRight, maxRight);
    }
    if (qAbs(maxLeft - minLeft) == 1) {
      return isIntermediateValueHelper(0, minRight, negative ? 0 : dec) ||
             isIntermediateValueHelper(0, negative ? dec : 0, maxRight);
    }
    return isIntermediateValueHelper(0, 0, dec);
  }
  // Away from a bound's integer part, the fraction is free. With bounds 10 to 20, "1.5" matches
  // 19, which is neither 10 nor 20, so 5 only has to lie between 0 and dec.
  if (match != minLeft) {
    minRight = negative ? dec : 0;
  }
  if (match != maxLeft) {
    maxRight = negative ? 0 : dec;
  }
  // In a negative range the larger fraction belongs to the minimum, so the arguments swap to keep
  // the lower one first.
  return negative ? isIntermediateValueHelper(right, maxRight, minRight)
                  : isIntermediateValueHelper(right, minRight, maxRight);
}

// Looks from max downwards for a number that contains the digits of num in the same order, though
// not necessarily side by side. For 1 in 10 to 20, 20 fails and 19 matches; for 13 in 100 to 150,
// the match is 143.
bool ScienceSpinBox::isIntermediateValueHelper(qint64 num, qint64 min, qint64 max, qint64* match) {
  if (min <= num && num <= max) {
    if (match) {
      *match = num;
    }
    return true;
  }

  // Digits of |num|, least significant first.
  int wanted[20];
  int count = 0;
  quint64 rest = magnitude(num);
  do {
    wanted[count++] = int(rest % 10);
    rest /= 10;
  } while (rest != 0);

  // With reversed bounds the loop below would count away from min and not meet its end there.
  if (max < min) {
    return false;
  }
  int examined = 0;
  for (qint64 n = max;; --n) {
    quint64 digits = magnitude(n);
    int found = 0;
    do {
      if (int(digits % 10) == wanted[found]) {
        ++found;
      }
      digits /= 10;
    } while (digits != 0 && found < count);
    if (found == count) {
      if (match) {
        *match = n;
      }
      return true;
    }
    if (examined == 500000) {
      // Searching further costs more than the answer is worth: treat the text as still typable.
      if (match) {
        *match = num;
      }
      return true;
    }
    ++examined;
    // Leaving before the decrement keeps n from running below the lowest qint64 when min is that
    // number.
    if (n == min) {
      break;
    }
  }
  return false;
}

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk
