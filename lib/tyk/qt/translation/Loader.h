#ifndef TYK_QT_TRANSLATION_LOADER_H
#define TYK_QT_TRANSLATION_LOADER_H

#include <QDomElement>
#include <QString>

#include "tyk/qt/translation/Container.h"

namespace tyk {
namespace qt {
namespace translation {

/// Reads a translation file of block or device types into a container: a root
/// element holding "translations" elements (any prefix), each holding items
/// with a "key" attribute, each holding one translation element per language
/// with a "lang" attribute and the text as content. Attribute names carry the
/// manager's XML namespace prefix. The first error ends the load.
class Loader {
public:
  Loader();

  /// False for an empty path, an unreadable file, a file without a
  /// "translations" element or with a faulty one.
  bool load(const QString& path);
  /// Reads one "translations" element; keeps the file name of an earlier load.
  bool load(const QDomElement& translations);

  /// Whether the file may hold a "translations" element, judged from its raw bytes without parsing:
  /// most type descriptions hold none, and this spares them a full parse. A file that cannot be
  /// read may (the load reports why).
  static bool mayHoldTranslations(const QString& path);

  /// "<file>: <error>", or the error alone when no file was read.
  QString currentError() const;
  ContainerPtr container() const { return _container; }

private:
  bool parseItem(const QDomElement& element);

  QString _error;
  QString _fileName;
  ContainerPtr _container;
  // A faulty item ends its "translations" element (and so the load); when
  // cleared, the item is skipped and its error stays set while loading goes on.
  bool _stopOnItemError;
};

} // namespace translation
} // namespace qt
} // namespace tyk

#endif
