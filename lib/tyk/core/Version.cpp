/*
 * Parses, prints and orders three-part versions. Parsing clears the old numbers, then reads
 * numbers and separators in turn from one stream, so parts the text leaves out stay 0.
 */
#include "tyk/core/Version.h"

#include <sstream>
#include <tuple>

#include <QString>

namespace tyk {
namespace core {

namespace {

bool readNumber(std::istream& in, int& number) {
  in >> number;
  if (in.fail()) {
    // An overflowing read leaves the limit behind; a failed read counts as 0.
    number = 0;
    return false;
  }
  return true;
}

bool readSeparator(std::istream& in) {
  char c = 0;
  in >> c;
  return in.good() && (c == '.' || c == '-');
}

} // namespace

Version::Version() : _major(0), _minor(0), _patch(0) {}

Version::Version(int majorNumber, int minorNumber, int patchNumber)
    : _major(majorNumber), _minor(minorNumber), _patch(patchNumber) {}

Version::Version(const QString& text) : Version() { fromString(text.toLatin1().constData()); }

void Version::fromString(const char* text) {
  reset();
  if (!text) {
    return;
  }
  std::istringstream in(text);
  if (!readNumber(in, _major) || !readSeparator(in)) {
    return;
  }
  // The minor part may be missing or unreadable without losing the major one: "3" and "3.x" both
  // give 3.0.0.
  if (!readNumber(in, _minor) || !readSeparator(in)) {
    return;
  }
  // After a second separator the patch number is required: "1.2.x" becomes the empty version,
  // whereas "1.2" stays 1.2.0.
  if (!readNumber(in, _patch)) {
    reset();
  }
}

void Version::reset() {
  _major = 0;
  _minor = 0;
  _patch = 0;
}

bool Version::isEmpty() const { return _major == 0 && _minor == 0 && _patch == 0; }

std::string Version::toString() const {
  if (isEmpty()) {
    return std::string();
  }
  return std::to_string(_major) + "." + std::to_string(_minor) + "." + std::to_string(_patch);
}

QString Version::toQString() const { return QString::fromStdString(toString()); }

bool Version::operator<(const Version& other) const {
  // Compares the parts as numbers from left to right, so 1.9.9 comes before 1.10.0.
  return std::tie(_major, _minor, _patch) < std::tie(other._major, other._minor, other._patch);
}

} // namespace core
} // namespace tyk
