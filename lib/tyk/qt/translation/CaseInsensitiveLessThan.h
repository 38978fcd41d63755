#ifndef TYK_QT_TRANSLATION_CASEINSENSITIVELESSTHAN_H
#define TYK_QT_TRANSLATION_CASEINSENSITIVELESSTHAN_H

#include <QString>

namespace tyk {
namespace qt {
namespace translation {

/// True when the first text, lowered, sorts before the second, lowered.
inline bool caseInsensitiveLessThan(const QString& a, const QString& b) { return a.toLower() < b.toLower(); }

} // namespace translation
} // namespace qt
} // namespace tyk

#endif
