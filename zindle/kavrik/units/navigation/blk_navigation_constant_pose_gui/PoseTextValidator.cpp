#include "PoseTextValidator.h"

namespace kavrik {
namespace units {
namespace navigation {
namespace dialog {

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

/// Whether the word is a whole number of the form, or could still become one.
QValidator::State checkNumber(const QString& text, int begin, int end) {
  int i = begin;
  if (i < end && text.at(i) == QLatin1Char('-')) {
    ++i;
  }
  const int digits = i;
  while (i < end && isDigit(text.at(i))) {
    ++i;
  }
  if (i == digits) {
    // A lone minus sign: the digits are yet to come.
    return i == end ? QValidator::Intermediate : QValidator::Invalid;
  }
  if (i < end && text.at(i) == QLatin1Char('.')) {
    ++i;
    while (i < end && isDigit(text.at(i))) {
      ++i;
    }
  }
  return i == end ? QValidator::Acceptable : QValidator::Invalid;
}

} // namespace

PoseTextValidator::PoseTextValidator(QObject* parent) : QRegExpValidator(parent) {}

QValidator::State PoseTextValidator::validate(QString& input, int&) const { return check(input); }

QValidator::State PoseTextValidator::check(const QString& input) {
  int words = 0;
  bool complete = true;
  const int size = input.size();
  int i = 0;
  while (i < size) {
    if (input.at(i).isSpace()) {
      ++i;
      continue;
    }
    int end = i;
    while (end < size && !input.at(end).isSpace()) {
      ++end;
    }
    if (++words > 3) {
      return Invalid;
    }
    const State number = checkNumber(input, i, end);
    if (number == Invalid) {
      return Invalid;
    }
    complete = complete && number == Acceptable;
    i = end;
  }
  return complete && words >= 2 ? Acceptable : Intermediate;
}

} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik
