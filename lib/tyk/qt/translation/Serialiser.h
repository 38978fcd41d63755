#ifndef TYK_QT_TRANSLATION_SERIALISER_H
#define TYK_QT_TRANSLATION_SERIALISER_H

#include <QDomDocument>
#include <QDomElement>

#include "tyk/qt/translation/Container.h"

namespace tyk {
namespace qt {
namespace translation {

/// Writes a container in the form the Loader reads.
class Serialiser {
public:
  /// A new "translations" element of the document (not yet appended): one item
  /// per key, sorted without regard to case, each listing its own languages
  /// and "de", "en", "fr" and "es". An untranslated English text repeats the
  /// key; other untranslated texts are empty.
  QDomElement save(const ContainerConstPtr& container, QDomDocument& document) const;
};

} // namespace translation
} // namespace qt
} // namespace tyk

#endif
