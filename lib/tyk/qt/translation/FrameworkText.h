#ifndef TYK_QT_TRANSLATION_FRAMEWORKTEXT_H
#define TYK_QT_TRANSLATION_FRAMEWORKTEXT_H

#include <QString>
#include <QStringList>

#include <functional>

namespace tyk {
namespace qt {
namespace translation {

/// The messages of the framework and of a plug-in's run-time side that the editor shows (the
/// Messages window, boxes, a device dialog's log) in the current language. Those sides write
/// English, which the interpreter's console keeps; the editor reads each line against the fixed
/// patterns it knows ("Unknown variable \"%1\" at column %2") and shows the translated pattern
/// with the line's own variable parts put back. A variable part that is itself a known message
/// (the reason of a connect failure, the fault of a condition) is translated as well.
class FrameworkText {
public:
  using Translate = std::function<QString(const QString&)>;

  /// The framework's own message in the current language; a line of no known pattern as it is.
  static QString translated(const QString& line);

  /// The line read against `patterns` (English, with %1 ... %9 for the variable parts), each
  /// translated by `translate`; a line that none matches, or whose pattern has no translation,
  /// goes to the framework's patterns.
  static QString translated(const QString& line, const QStringList& patterns, const Translate& translate);
};

} // namespace translation
} // namespace qt
} // namespace tyk

#endif
