#ifndef TYK_QT_TRANSLATION_FRAMEWORKTEXT_H
#define TYK_QT_TRANSLATION_FRAMEWORKTEXT_H

#include <QString>
#include <QStringList>

#include <functional>

namespace tyk {
namespace qt {
namespace translation {

/// The lines of a device's run-time side that still reach its dialog and the Messages window as
/// English text: read against the device's own patterns ("Listening on port %1") and shown as the
/// translated pattern with the line's variable parts put back. The framework's messages are made
/// whole where they arise (tyk::core::Message) and never pass here.
class FrameworkText {
public:
  using Translate = std::function<QString(const QString&)>;

  /// The line read against `patterns` (English, with %1 ... %9 for the variable parts), each
  /// translated by `translate`; a line that none matches, or whose pattern has no translation,
  /// as it is.
  static QString translated(const QString& line, const QStringList& patterns, const Translate& translate);
};

} // namespace translation
} // namespace qt
} // namespace tyk

#endif
