#ifndef TYK_CORE_VERSION_H
#define TYK_CORE_VERSION_H

#include <string>

class QString;

namespace tyk {
namespace core {

/// A three-part version number; 0.0.0 is the empty version.
class Version {
public:
  Version();
  Version(int majorNumber, int minorNumber, int patchNumber);
  /// Reads the text as Latin-1 with `fromString`.
  explicit Version(const QString& text);

  /// Reads "major[.minor[.patch]]", where "-" may stand for ".". A text that
  /// does not start with a number, or whose patch part is not a number, gives
  /// the empty version; text after the patch number is ignored.
  void fromString(const char* text);
  void reset();
  bool isEmpty() const;
  /// "" for the empty version, else as "3.0.15".
  std::string toString() const;
  QString toQString() const;

  bool operator<(const Version& other) const;

private:
  int _major;
  int _minor;
  int _patch;
};

} // namespace core
} // namespace tyk

#endif
